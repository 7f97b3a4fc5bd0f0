#include "core/factor_impedance_ladders.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/ladder_walk.h"

namespace tarvik {

namespace {

// The step tables are written in the walker's vocabulary.
using namespace ladder;

enum class GridMove : std::uint8_t { Grid, To, Keep };

// An impedance row, compared in single precision: past `bound` the value moves on the grid of
// `amount` by `dir` steps (Grid), becomes `amount` (To) or stays (Keep).
struct GridRow {
    Test test = Test::Always;
    float bound = 0;
    GridMove move = GridMove::Keep;
    double amount = 0;
    int dir = 0;
};

// Tenths below 2, halves from 2 to 20; the wrap row comes first, so that the grid rows read
// as plain "at or above".
constexpr auto kImpedanceUp = std::to_array<GridRow>({
    {Test::AtOrAbove, 20.0F, GridMove::To, 0.1},
    {Test::AtOrAbove, 2.0F, GridMove::Grid, 0.5, 1},
    {Test::AtOrAbove, 0.0F, GridMove::Grid, 0.1, 1},
    {Test::Always, 0, GridMove::To, 0.1},
});

// Quarters from 2.5 up, tenths from 0.2; from 0.1 down it wraps to 20. A value strictly
// between the singles nearest 0.1 and 0.2 (0.15) stays.
constexpr auto kImpedanceDown = std::to_array<GridRow>({
    {Test::AtOrAbove, 2.5F, GridMove::Grid, 0.25, -1},
    {Test::AtOrAbove, 0.2F, GridMove::Grid, 0.1, -1},
    {Test::AtOrBelow, 0.1F, GridMove::To, 20},
    {Test::Always, 0, GridMove::Keep},
});

float StepGrid(std::span<const GridRow> rows, float z) {
    const GridRow& row =
        FirstHolding(rows, z, [](const GridRow& candidate) { return candidate.test; });
    switch (row.move) {
        case GridMove::To:
            return ToSingle(row.amount);
        case GridMove::Keep:
            return z;
        case GridMove::Grid:
            break;
    }
    // The step count is a 16-bit number. A typed impedance of 8191.875 or more (a step count
    // past 32767) still steps by a quarter, counted in 32 bits; past that range it stays.
    const double q = static_cast<double>(z) / row.amount;
    std::optional<double> n;
    if (const auto n16 = RoundHalfEven16(q))
        n = *n16;
    else if (const auto n32 = RoundHalfEven32(q))
        n = *n32;
    if (!n) return z;
    return ToSingle((*n + row.dir) * row.amount);
}

// The power factor n/100, n = RoundHalfEven(pf × 100 + delta) worked in pf's precision;
// nullopt when n leaves the 16-bit range.
std::optional<CalcValue> Hundredths(const CalcValue& pf, int delta) {
    const bool single = pf.isSingle();
    const double t = InPrecision(InPrecision(pf.number() * 100, single) + delta, single);
    const auto n = RoundHalfEven16(t);
    if (!n) return std::nullopt;
    return CalcValue(static_cast<float>(*n) / 100.0F);
}

CalcValue PowerFactorUp(const CalcValue& pf) {
    if (!(pf.number() < 1)) return CalcValue::Whole(1);
    // The count leaves 16 bits only for a factor below −327, which the field never keeps;
    // the value then stays as it was.
    return Hundredths(pf, 1).value_or(pf);
}

CalcValue PowerFactorDown(const CalcValue& pf) {
    if (!(pf.number() > 0.01)) return CalcValue::Whole(0);
    // Above 327 the count leaves 16 bits (the field never keeps such a factor): unchanged.
    return Hundredths(pf, -1).value_or(pf);
}

}  // namespace

CalcValue SpinPowerFactor(const CalcValue& pf, StepDirection direction) {
    return direction == StepDirection::Up ? PowerFactorUp(pf) : PowerFactorDown(pf);
}

float SpinImpedance(float z, StepDirection direction) {
    return StepGrid(direction == StepDirection::Up ? kImpedanceUp : kImpedanceDown, z);
}

}  // namespace tarvik
