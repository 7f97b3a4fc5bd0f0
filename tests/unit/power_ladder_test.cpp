#include "core/power_ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "tests/unit/ladder_test_support.h"

namespace tarvik {
namespace {

using namespace ladder_test;

constexpr RatingLadder kCompact = RatingLadder::None;
constexpr RatingLadder k1PhRatings = RatingLadder::SinglePhase;
constexpr RatingLadder k3PhRatings = RatingLadder::ThreePhase;
constexpr bool kRated = true, kMagnitude = false;  // PowerStep::rating
constexpr bool kOutOfRange = true;

// A step from the text of W.
PowerStep SpinText(std::string_view text, StepDirection direction, RatingLadder ladder) {
    return SpinPower(CalcValue::FromText(text), TextLength(text), ladder, direction);
}

struct PowerCase {
    std::string_view text;  // the text of W
    StepDirection direction;
    RatingLadder ladder;
    double expected;
    std::optional<float> impedance = std::nullopt;
    bool rating = false;
    bool outOfRange = false;
};

void CheckPower(const PowerCase& c) {
    const PowerStep step = SpinText(c.text, c.direction, c.ladder);
    const std::string what = std::string(c.text) + DirectionName(c.direction);
    EXPECT_DOUBLE_EQ(step.power.number(), c.expected) << what;
    EXPECT_EQ(step.impedance, c.impedance) << what;
    EXPECT_EQ(step.rating, c.rating) << what;
    EXPECT_EQ(step.outOfRange, c.outOfRange) << what;
}

TEST(LadderPower, MagnitudeSteps) {
    const PowerCase cases[] = {
        // Up below 1 by 10^(2 − L): a tenth for "0.5", 10 for "0".
        {"0.5", kUp, kCompact, 0.6},
        {"0", kUp, kCompact, 10},
        // Up in tenths, then to the nearest multiple after adding one step (13 gives 20).
        {"5", kUp, kCompact, 6},
        {"12", kUp, kCompact, 15},
        {"13", kUp, kCompact, 20},
        {"100", kUp, kCompact, 150},
        {"2,958", kUp, kCompact, 3500},
        {"10,000", kUp, kCompact, 15000},
        {"995,000", kUp, kCompact, 1000000},
        // Up from a million by half a unit of the text's length: the same value steps by
        // 50,000 with separators (L 9) and by 500 without (L 7).
        {"1,500,000", kUp, kCompact, 1550000},
        {"1500000", kUp, kCompact, 1500500},
        {"10,000,000", kUp, kCompact, 10050000},
        // Down below 1: a tenth for a three-character text, else 10^−(L − 2); reaching 0 gives
        // 9 in the next decimal place (0.9 after a tenth); below 1E-12 the limit with its
        // message.
        {"0.5", kDown, kCompact, 0.4},
        {"0.25", kDown, kCompact, 0.24},
        {"0.01", kDown, kCompact, 0.009},
        {"0.1", kDown, kCompact, 0.9},
        {".5", kDown, kCompact, 1e-12, std::nullopt, kMagnitude, kOutOfRange},
        {"0", kDown, kCompact, 1e-12, std::nullopt, kMagnitude, kOutOfRange},
        // Down, 1 gives 0.9, tenths below 16, then floors one step below.
        {"1", kDown, kCompact, 0.9},
        {"1.5", kDown, kCompact, 1.4},
        {"5", kDown, kCompact, 4},
        {"16", kDown, kCompact, 10},
        {"100", kDown, kCompact, 95},
        {"2,958", kDown, kCompact, 2000},
        {"1,000,000", kDown, kCompact, 950000},
        // Down from a million by a unit of the text's length.
        {"1,500,000", kDown, kCompact, 1400000},
        {"1,000,000,001", kDown, kCompact, 900000001},
    };
    for (const PowerCase& c : cases) CheckPower(c);
}

TEST(LadderPower, RatingsBetweenAndPastTheLadders) {
    const PowerCase cases[] = {
        // Between ratings the next one, with its impedance where it has one.
        {"100,000", kUp, k3PhRatings, 112500, std::nullopt, kRated},
        {"112,500", kUp, k3PhRatings, 150000, 2.0F, kRated},
        {"25,000", kUp, k1PhRatings, 37500, 1.6F, kRated},
        {"100,000", kDown, k3PhRatings, 75000, std::nullopt, kRated},
        // Any value above 500,000 up to 750,000 goes down to 500,000: 600,000 is no rating
        // going down, and 15,000 is none for single phase.
        {"600,000", kDown, k3PhRatings, 500000, 3.2F, kRated},
        {"750,000", kDown, k3PhRatings, 500000, 3.2F, kRated},
        {"15,000", kDown, k1PhRatings, 10000, std::nullopt, kRated},
        // At or past the top rating, or at or below the first, the magnitude steps.
        {"4,000,000", kUp, k3PhRatings, 4050000},
        {"500,000", kUp, k1PhRatings, 505000},
        {"2,999", kUp, k3PhRatings, 3500},
        {"3,000", kDown, k3PhRatings, 2500},
        {"1,000", kDown, k1PhRatings, 950},
        {"5,000,000", kDown, k3PhRatings, 4900000},
    };
    for (const PowerCase& c : cases) CheckPower(c);
}

TEST(LadderPower, RepeatedStepDownBelowOneWraps) {
    // Each text below 1 has three characters, so each step takes a tenth, and 0.1 wraps to 0.9.
    CalcValue power = CalcValue::Whole(1);
    for (const double expected : {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.9}) {
        const std::string text = FormatValue(power, power.number() < 1 ? "0.##########" : "#");
        power = SpinText(text, kDown, kCompact).power;
        EXPECT_DOUBLE_EQ(power.number(), expected) << text;
    }
}

TEST(LadderPower, StaysFiniteOnAnyInput) {
    for (const std::string_view text : ladder_test::kHostileTexts) {
        const CalcValue v = Field(text);
        for (const std::size_t length : ladder_test::kHostileLengths)
            for (const StepDirection direction : {kUp, kDown})
                for (const RatingLadder ladder : {kCompact, k1PhRatings, k3PhRatings}) {
                    const PowerStep step = SpinPower(v, length, ladder, direction);
                    EXPECT_TRUE(std::isfinite(step.power.number()))
                        << text << " L " << length << DirectionName(direction);
                }
    }
}

}  // namespace
}  // namespace tarvik
