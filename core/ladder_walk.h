// The pieces the ladder files share: how a row compares a value with its bound, the search
// for the first row that holds, compile-time checks on row order, and the step interpreter
// that walks the current and power ladders. Internal to core/: the public entry points are
// in the per-family ladder headers.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "core/calc_value.h"
#include "core/rounding.h"

namespace tarvik::ladder {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// How a row compares the value with its bound. Every ladder ends with an otherwise row.
enum class Test : std::uint8_t { AtOrAbove, Below, AtOrBelow, Equal, Always };

[[nodiscard]] constexpr bool Holds(Test test, double bound, double v) {
    switch (test) {
        case Test::AtOrAbove:
            return v >= bound;
        case Test::Below:
            return v < bound;
        case Test::AtOrBelow:
            return v <= bound;
        case Test::Equal:
            return v == bound;
        case Test::Always:
            return true;
    }
    return false;
}

// The first row of `rows` whose test holds; the last row (the otherwise row) when none does.
template <class Row, class TestOf>
[[nodiscard]] const Row& FirstHolding(std::span<const Row> rows, double v, TestOf testOf) {
    for (const Row& row : rows)
        if (Holds(testOf(row), row.bound, v)) return row;
    return rows.back();
}

template <class T, std::size_t N, std::size_t M>
[[nodiscard]] constexpr std::array<T, N + M> Join(const std::array<T, N>& a,
                                                  const std::array<T, M>& b) {
    std::array<T, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

// Bounds strictly falling (spin-up ladders, tested "at or above") or rising (spin-down
// ladders, tested "at or below" or "below"), so that no row hides a later one.
template <class Row, std::size_t N>
[[nodiscard]] constexpr bool Monotonic(const std::array<Row, N>& rows, bool falling) {
    for (std::size_t i = 1; i < N; ++i)
        if (falling ? !(rows[i].bound < rows[i - 1].bound) : !(rows[i].bound > rows[i - 1].bound))
            return false;
    return true;
}

// One operation of the calculator's arithmetic on a value: a single stays single through
// products, quotients and sums with whole numbers, anything else works in double. Rounding
// each double result to single gives exactly the single-precision operation, since a double
// carries more than twice the bits of a single.
[[nodiscard]] inline double InPrecision(double result, bool single) {
    return single ? static_cast<double>(ToSingle(result)) : result;
}

[[nodiscard]] inline double Pow10(double exponent) {
    return std::pow(10.0, exponent);
}

// The step interpreter. A step row holds a test against a bound (and optionally a text
// length) and the action that gives the new value.

enum class Shape : std::uint8_t {
    Constant,    // `amount`
    LowerLimit,  // `amount`, after the out-of-range message
    PlusPow10,   // v + amount × 10^(lengthSign × L + exponent), L the text length
    Tenths,      // Round(10 × v + 10 × dir) / 10
    Units,       // Round(v / amount + dir) × amount
};

enum class Rounding : std::uint8_t {
    Half16,  // RoundHalfEven into 16 bits; a Units product is a 16-bit integer
    Half32,  // RoundHalfEven into 32 bits; a Units product is a 32-bit integer
    Floor,   // FloorValue in the value's precision, which the product keeps
    None,    // not rounded: the whole row in double precision
};

struct Action {
    Shape shape = Shape::Constant;
    double amount = 0;
    int dir = 0;
    Rounding rounding = Rounding::None;
    int lengthSign = 0;
    int exponent = 0;
    bool singleQuotient = false;  // Tenths: the quotient in single precision
    bool feedsZeroRule = false;   // PlusPow10: the zero rule reads the decimals of the step
};

[[nodiscard]] constexpr Action Constant(double v) {
    return {Shape::Constant, v};
}
[[nodiscard]] constexpr Action LowerLimit(double v) {
    return {Shape::LowerLimit, v};
}
[[nodiscard]] constexpr Action PlusPow10(double coef, int lengthSign, int exponent,
                                         bool feedsZeroRule = false) {
    return {Shape::PlusPow10, coef, 0, Rounding::None, lengthSign, exponent, false, feedsZeroRule};
}
[[nodiscard]] constexpr Action Tenths(int dir, Rounding rounding, Precision quotient) {
    return {Shape::Tenths, 0, dir, rounding, 0, 0, quotient == Precision::Single};
}
[[nodiscard]] constexpr Action Units(double unit, int dir, Rounding rounding) {
    return {Shape::Units, unit, dir, rounding};
}

inline constexpr int kAnyLength = -1;

struct StepRow {
    Test test = Test::Always;
    double bound = 0;
    Action action;
    int length = kAnyLength;  // the row holds only when the text has this length
    bool belowOne = false;    // current below 1: "General number", and the zero rule going down
};

[[nodiscard]] constexpr bool EndsWithOtherwise(std::span<const StepRow> steps) {
    return steps.back().test == Test::Always;
}

struct StepResult {
    CalcValue value;
    const StepRow* row;
    // For a row that feeds the zero rule: the step was 10^−stepDecimals. 0 for other rows.
    double stepDecimals = 0;
};

// The first row of `steps` that holds for `v` and `textLength` (the last row when none
// does), and the value its action gives. The action works in single precision when `single`
// is set, else in double. Where its arithmetic fails (a count outside its integer range, or
// a result beyond the double range) the value is `v` unchanged.
[[nodiscard]] StepResult WalkSteps(std::span<const StepRow> steps, const CalcValue& v,
                                   std::size_t textLength, bool single);

}  // namespace tarvik::ladder
