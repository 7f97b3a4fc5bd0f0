#include "core/power_ladder.h"

#include <array>
#include <span>

#include "core/ladder_walk.h"

namespace tarvik {

namespace {

// The step tables are written in the walker's vocabulary.
using namespace ladder;

constexpr double kPowerFloor = 1e-12;

// Power up: the same low bands as the current, then steps that grow with the value; from a
// million on by 5 × 10^(L − 5) or 5 × 10^(L − 6), so that the step follows the length of the
// text, thousands separators included.
constexpr auto kPowerUp = std::to_array<StepRow>({
    {Test::Below, 1, PlusPow10(1, -1, 2)},
    {Test::Below, 10, Tenths(1, Rounding::Half16, Precision::Single)},
    {Test::Below, 100, Units(5, 1, Rounding::Half16)},
    {Test::Below, 1000, Units(50, 1, Rounding::Half16)},
    {Test::Below, 10'000, Units(500, 1, Rounding::Half16)},
    {Test::Below, 1'000'000, Units(5000, 1, Rounding::Half32)},
    {Test::Below, 10'000'000, PlusPow10(5, 1, -5)},
    {Test::Always, 0, PlusPow10(5, 1, -6)},
});

// Power down, all in double precision; from a million on by 10^(L − 4) or 10^(L − 5).
constexpr auto kPowerDown = std::to_array<StepRow>({
    {Test::Below, 1, PlusPow10(-0.1, 0, 0), 3},
    {Test::Below, 1, PlusPow10(-1, -1, 2, true)},
    {Test::Equal, 1, Constant(0.9)},
    {Test::Below, 2, PlusPow10(-0.1, 0, 0)},
    {Test::Below, 16, Tenths(-1, Rounding::Floor, Precision::Double)},
    {Test::Below, 101, Units(5, -1, Rounding::Floor)},
    {Test::Below, 1001, Units(50, -1, Rounding::Floor)},
    {Test::Below, 10'001, Units(500, -1, Rounding::Floor)},
    {Test::Below, 100'001, Units(5000, -1, Rounding::Floor)},
    {Test::Below, 1'000'001, Units(50'000, -1, Rounding::Floor)},
    {Test::Below, 1'000'000'001, PlusPow10(-1, 1, -4)},
    {Test::Always, 0, PlusPow10(-1, 1, -5)},
});

static_assert(EndsWithOtherwise(kPowerUp) && EndsWithOtherwise(kPowerDown));

PowerStep RatedStep(const TransformerRating& rating) {
    return PowerStep{
        .power = CalcValue::Whole(rating.power), .rating = true, .impedance = rating.impedance};
}

PowerStep SpinUp(const CalcValue& power, std::size_t textLength, RatingLadder ladder) {
    if (const auto rating = NextRatingUp(power.number(), ladder)) return RatedStep(*rating);
    // The power holds the text of W: the magnitude steps work in double precision.
    return PowerStep{.power = WalkSteps(kPowerUp, power, textLength, false).value};
}

PowerStep SpinDown(const CalcValue& power, std::size_t textLength, RatingLadder ladder) {
    // A rating is neither 0 nor below the lower limit, so neither rule below touches it.
    if (const auto rating = NextRatingDown(power.number(), ladder)) return RatedStep(*rating);
    const StepResult step = WalkSteps(kPowerDown, power, textLength, false);
    PowerStep out{.power = step.value};
    // A power stepped down to 0 becomes 9 × 10^−(n + 1) after a step of 10^−n taken from the
    // text length, and 0.9 after any other step.
    if (out.power.number() == 0) {
        out.power = CalcValue(0.9 * Pow10(-step.stepDecimals));
    } else if (out.power.number() < kPowerFloor) {
        out.power = CalcValue(kPowerFloor);
        out.outOfRange = true;
    }
    return out;
}

}  // namespace

PowerStep SpinPower(const CalcValue& power, std::size_t textLength, RatingLadder ladder,
                    StepDirection direction) {
    if (direction == StepDirection::Up) return SpinUp(power, textLength, ladder);
    return SpinDown(power, textLength, ladder);
}

}  // namespace tarvik
