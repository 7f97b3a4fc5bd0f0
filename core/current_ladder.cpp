#include "core/current_ladder.h"

#include <array>
#include <span>

#include "core/display_patterns.h"
#include "core/ladder_walk.h"

namespace tarvik {

namespace {

// The step tables are written in the walker's vocabulary.
using namespace ladder;

constexpr double kCurrentFloor = 1e-9;

// Current up: by a power of ten below 1 (0.1 for "0.5", 100 for an empty field), in tenths
// below 10, then to the nearest five after adding five, then the next fifty or hundred.
constexpr auto kCurrentUp = std::to_array<StepRow>({
    {Test::Below, 1, PlusPow10(1, -1, 2), kAnyLength, true},
    {Test::Below, 10, Tenths(1, Rounding::Half16, Precision::Single)},
    {Test::Below, 100, Units(5, 1, Rounding::Half16)},
    {Test::Below, 1000, Units(50, 1, Rounding::Floor)},
    {Test::Always, 0, Units(100, 1, Rounding::Floor)},
});

// Current down: the lower limit first; below 1 by a tenth for a two-character text and
// otherwise by 10^−(L − 2), L the length of the text of A; tenths below 15; fives, fifties,
// hundreds above.
constexpr auto kCurrentDown = std::to_array<StepRow>({
    {Test::AtOrBelow, kCurrentFloor, LowerLimit(kCurrentFloor), kAnyLength, true},
    {Test::Below, 1, PlusPow10(-0.1, 0, 0), 2, true},
    {Test::Below, 1, PlusPow10(-1, -1, 2, true), kAnyLength, true},
    {Test::Equal, 1, Constant(0.9)},
    {Test::Below, 15, Tenths(-1, Rounding::Half32, Precision::Double)},
    {Test::AtOrBelow, 100, Units(5, -1, Rounding::Half16)},
    {Test::AtOrBelow, 1000, Units(50, -1, Rounding::Half16)},
    {Test::Always, 0, Units(100, -1, Rounding::None)},
});

static_assert(EndsWithOtherwise(kCurrentUp) && EndsWithOtherwise(kCurrentDown));

// The step of `steps` for the current. Going down (`zeroRule`), a current below 1 that
// reaches 0, or a positive one that would pass below it, becomes 9 × 10^−(n + 1) after a
// step of 10^−n taken from the text length, and 0.9 after a step of a tenth.
CurrentStep Walk(std::span<const StepRow> steps, const CalcValue& current, std::size_t textLength,
                 bool zeroRule) {
    const StepResult step = WalkSteps(steps, current, textLength, current.isSingle());
    CurrentStep out{.current = step.value,
                    .outOfRange = step.row->action.shape == Shape::LowerLimit};
    if (step.row->belowOne) {
        // A positive current that the length-based step would take below 0 (a text such as
        // ".05" or "1E-07", whose length says little of its size) wraps as one that reached 0
        // does: a positive current never steps to a negative one.
        const bool crossedZero = current.number() > 0 && out.current.number() < 0;
        if (zeroRule && (out.current.number() == 0 || crossedZero))
            out.current = CalcValue(9 * Pow10(-(step.stepDecimals + 1)));
        out.pattern = out.current.number() == 1 ? kFixed : kGeneralNumber;
    } else {
        out.pattern = out.current.number() < 10 ? kFixed : kGroupedWhole;
    }
    return out;
}

}  // namespace

CurrentStep SpinCurrent(const CalcValue& current, std::size_t textLength, StepDirection direction) {
    if (direction == StepDirection::Up) return Walk(kCurrentUp, current, textLength, false);
    return Walk(kCurrentDown, current, textLength, true);
}

}  // namespace tarvik
