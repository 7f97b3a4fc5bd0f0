#include "core/transformer_ratings.h"

#include <array>
#include <cstddef>
#include <span>

#include "core/ladder_walk.h"

namespace tarvik {

namespace {

// The step tables are written in the walker's vocabulary.
using namespace ladder;

constexpr std::int32_t kMagnitude = 0;  // the row hands the value to the magnitude steps
constexpr float kKeepImpedance = 0;     // the rating sets no impedance

// A rating row: past `bound`, the power becomes `rating` with its typical impedance.
struct RatingRow {
    double bound = 0;
    std::int32_t rating = kMagnitude;
    float impedance = kKeepImpedance;
};

// Three-phase ratings (VA), tested "at or above"; 600,000 is a rating only on the way up.
constexpr auto kThreePhaseRatingsUp = std::to_array<RatingRow>({
    {4'000'000, kMagnitude},
    {3'000'000, 4'000'000},
    {2'000'000, 3'000'000},
    {1'500'000, 2'000'000, 5.0F},
    {1'000'000, 1'500'000, 4.5F},
    {750'000, 1'000'000, 4.0F},
    {600'000, 750'000, 3.6F},
    {500'000, 600'000, 3.6F},
    {300'000, 500'000, 3.2F},
    {225'000, 300'000, 2.8F},
    {150'000, 225'000, 2.3F},
    {112'500, 150'000, 2.0F},
    {75'000, 112'500},
    {45'000, 75'000},
    {30'000, 45'000},
    {15'000, 30'000},
    {9'000, 15'000},
    {6'000, 9'000},
    {3'000, 6'000},
    {-kInf, kMagnitude},
});

// Tested "below": each bound is one more than the rating above the row's own.
constexpr auto kThreePhaseRatingsDown = std::to_array<RatingRow>({
    {3'001, kMagnitude},
    {6'001, 3'000},
    {9'001, 6'000},
    {15'001, 9'000},
    {30'001, 15'000},
    {45'001, 30'000},
    {75'001, 45'000},
    {112'501, 75'000},
    {150'001, 112'500},
    {225'001, 150'000, 2.0F},
    {300'001, 225'000, 2.3F},
    {500'001, 300'000, 2.8F},
    {750'001, 500'000, 3.2F},
    {1'000'001, 750'000, 3.6F},
    {1'500'001, 1'000'000, 4.0F},
    {2'000'001, 1'500'000, 4.5F},
    {3'000'001, 2'000'000, 5.0F},
    {4'000'001, 3'000'000},
    {kInf, kMagnitude},
});

constexpr auto kSinglePhaseRatingsUp = std::to_array<RatingRow>({
    {500'000, kMagnitude},
    {333'000, 500'000},
    {250'000, 333'000},
    {200'000, 250'000},
    {167'500, 200'000, 2.0F},
    {150'000, 167'500, 1.9F},
    {100'000, 150'000, 1.8F},
    {75'000, 100'000, 1.8F},
    {50'000, 75'000, 1.7F},
    {37'500, 50'000, 1.7F},
    {25'000, 37'500, 1.6F},
    {15'000, 25'000, 1.6F},
    {10'000, 15'000},
    {7'500, 10'000},
    {5'000, 7'500},
    {3'000, 5'000},
    {1'000, 3'000},
    {-kInf, kMagnitude},
});

// 15,000 is a rating only on the way up.
constexpr auto kSinglePhaseRatingsDown = std::to_array<RatingRow>({
    {1'001, kMagnitude},
    {3'001, 1'000},
    {5'001, 3'000},
    {7'501, 5'000},
    {10'001, 7'500},
    {25'001, 10'000},
    {37'501, 25'000, 1.6F},
    {50'001, 37'500, 1.6F},
    {75'001, 50'000, 1.7F},
    {100'001, 75'000, 1.7F},
    {150'001, 100'000, 1.8F},
    {167'501, 150'000, 1.8F},
    {200'001, 167'500, 1.9F},
    {250'001, 200'000, 2.0F},
    {333'001, 250'000},
    {500'001, 333'000},
    {kInf, kMagnitude},
});

// Up, a rating row moves to the size just above its bound: the bound of the row before.
template <std::size_t N>
constexpr bool UpMovesToNextSize(const std::array<RatingRow, N>& up) {
    for (std::size_t i = 1; i < N; ++i)
        if (up[i].rating != kMagnitude && up[i].rating != up[i - 1].bound) return false;
    return up.front().rating == kMagnitude && up.back().rating == kMagnitude;
}
// Down, a rating row moves to the size just below it, one less than the bound before; every
// size is one of the spin-up sizes.
template <std::size_t N, std::size_t M>
constexpr bool DownMovesToNextSize(const std::array<RatingRow, N>& down,
                                   const std::array<RatingRow, M>& up) {
    for (std::size_t i = 1; i < N; ++i)
        if (down[i].rating != kMagnitude && down[i].rating != down[i - 1].bound - 1) return false;
    for (const RatingRow& d : down) {
        if (d.rating == kMagnitude) continue;
        bool known = false;
        for (const RatingRow& u : up) known = known || u.bound == d.rating;
        if (!known) return false;
    }
    return down.front().rating == kMagnitude && down.back().rating == kMagnitude;
}
// A rating carries the same typical impedance (or none) whichever way it is reached.
template <std::size_t N, std::size_t M>
constexpr bool SameImpedance(const std::array<RatingRow, N>& up,
                             const std::array<RatingRow, M>& down) {
    for (const RatingRow& u : up)
        for (const RatingRow& d : down)
            if (u.rating != kMagnitude && u.rating == d.rating && u.impedance != d.impedance)
                return false;
    return true;
}
static_assert(Monotonic(kThreePhaseRatingsUp, true) && Monotonic(kSinglePhaseRatingsUp, true));
static_assert(Monotonic(kThreePhaseRatingsDown, false) &&
              Monotonic(kSinglePhaseRatingsDown, false));
static_assert(UpMovesToNextSize(kThreePhaseRatingsUp) && UpMovesToNextSize(kSinglePhaseRatingsUp));
static_assert(DownMovesToNextSize(kThreePhaseRatingsDown, kThreePhaseRatingsUp) &&
              DownMovesToNextSize(kSinglePhaseRatingsDown, kSinglePhaseRatingsUp));
static_assert(SameImpedance(kThreePhaseRatingsUp, kThreePhaseRatingsDown) &&
              SameImpedance(kSinglePhaseRatingsUp, kSinglePhaseRatingsDown));

// The rating of the first row of `rows` that passes `test`, or nullopt where the magnitude
// steps take over.
std::optional<TransformerRating> Rate(std::span<const RatingRow> rows, Test test, double power) {
    const RatingRow& row = FirstHolding(rows, power, [test](const RatingRow&) { return test; });
    if (row.rating == kMagnitude) return std::nullopt;
    TransformerRating out{.power = row.rating};
    if (row.impedance != kKeepImpedance) out.impedance = row.impedance;
    return out;
}

}  // namespace

std::optional<TransformerRating> NextRatingUp(double power, RatingLadder ladder) {
    switch (ladder) {
        case RatingLadder::ThreePhase:
            return Rate(kThreePhaseRatingsUp, Test::AtOrAbove, power);
        case RatingLadder::SinglePhase:
            return Rate(kSinglePhaseRatingsUp, Test::AtOrAbove, power);
        case RatingLadder::None:
            break;
    }
    return std::nullopt;
}

std::optional<TransformerRating> NextRatingDown(double power, RatingLadder ladder) {
    switch (ladder) {
        case RatingLadder::ThreePhase:
            return Rate(kThreePhaseRatingsDown, Test::Below, power);
        case RatingLadder::SinglePhase:
            return Rate(kSinglePhaseRatingsDown, Test::Below, power);
        case RatingLadder::None:
            break;
    }
    return std::nullopt;
}

}  // namespace tarvik
