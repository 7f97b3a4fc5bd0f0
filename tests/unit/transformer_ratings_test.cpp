#include "core/transformer_ratings.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "tests/unit/ladder_test_support.h"

namespace tarvik {
namespace {

using namespace ladder_test;

std::optional<TransformerRating> NextRating(double power, StepDirection direction,
                                            RatingLadder ladder) {
    return direction == kUp ? NextRatingUp(power, ladder) : NextRatingDown(power, ladder);
}

struct RatingWalk {
    double start;
    StepDirection direction;
    RatingLadder ladder;
    std::vector<std::pair<double, float>> rungs;  // power, impedance (0: none set)
};

TEST(LadderRatings, WalksEveryRatingToTheEnds) {
    const RatingWalk walks[] = {
        {3000,
         kUp,
         RatingLadder::ThreePhase,
         {{6000, 0},
          {9000, 0},
          {15000, 0},
          {30000, 0},
          {45000, 0},
          {75000, 0},
          {112500, 0},
          {150000, 2},
          {225000, 2.3F},
          {300000, 2.8F},
          {500000, 3.2F},
          {600000, 3.6F},
          {750000, 3.6F},
          {1000000, 4},
          {1500000, 4.5F},
          {2000000, 5},
          {3000000, 0},
          {4000000, 0}}},
        // 600,000 is a rating only on the way up.
        {4000000,
         kDown,
         RatingLadder::ThreePhase,
         {{3000000, 0},
          {2000000, 5},
          {1500000, 4.5F},
          {1000000, 4},
          {750000, 3.6F},
          {500000, 3.2F},
          {300000, 2.8F},
          {225000, 2.3F},
          {150000, 2},
          {112500, 0},
          {75000, 0},
          {45000, 0},
          {30000, 0},
          {15000, 0},
          {9000, 0},
          {6000, 0},
          {3000, 0}}},
        {1000,
         kUp,
         RatingLadder::SinglePhase,
         {{3000, 0},
          {5000, 0},
          {7500, 0},
          {10000, 0},
          {15000, 0},
          {25000, 1.6F},
          {37500, 1.6F},
          {50000, 1.7F},
          {75000, 1.7F},
          {100000, 1.8F},
          {150000, 1.8F},
          {167500, 1.9F},
          {200000, 2},
          {250000, 0},
          {333000, 0},
          {500000, 0}}},
        // 15,000 is a rating only on the way up.
        {500000,
         kDown,
         RatingLadder::SinglePhase,
         {{333000, 0},
          {250000, 0},
          {200000, 2},
          {167500, 1.9F},
          {150000, 1.8F},
          {100000, 1.8F},
          {75000, 1.7F},
          {50000, 1.7F},
          {37500, 1.6F},
          {25000, 1.6F},
          {10000, 0},
          {7500, 0},
          {5000, 0},
          {3000, 0},
          {1000, 0}}},
    };
    for (const RatingWalk& w : walks) {
        double power = w.start;
        for (const auto& [expected, impedance] : w.rungs) {
            const std::optional<TransformerRating> rating =
                NextRating(power, w.direction, w.ladder);
            ASSERT_TRUE(rating.has_value()) << power << DirectionName(w.direction);
            EXPECT_EQ(rating->power, expected) << power << DirectionName(w.direction);
            EXPECT_EQ(rating->impedance.value_or(0), impedance)
                << power << DirectionName(w.direction);
            power = rating->power;
        }
        // At the last rating the ladder hands the power to the magnitude steps.
        EXPECT_FALSE(NextRating(power, w.direction, w.ladder).has_value())
            << power << DirectionName(w.direction);
    }
}

TEST(LadderRatings, NoneOutsideTheLaddersOrWithoutOne) {
    struct Case {
        double power;
        StepDirection direction;
        RatingLadder ladder;
    };
    const Case cases[] = {
        // Below the first rating going up, above the top one going down.
        {2999, kUp, RatingLadder::ThreePhase},
        {999, kUp, RatingLadder::SinglePhase},
        {4000001, kDown, RatingLadder::ThreePhase},
        {500001, kDown, RatingLadder::SinglePhase},
        // The compact layout has no rating ladder.
        {100000, kUp, RatingLadder::None},
        {100000, kDown, RatingLadder::None},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(NextRating(c.power, c.direction, c.ladder).has_value())
            << c.power << DirectionName(c.direction);
}

}  // namespace
}  // namespace tarvik
