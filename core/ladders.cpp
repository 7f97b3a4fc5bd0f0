#include "core/ladders.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace tarvik {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// How a row compares the value with its bound. Every ladder ends with an otherwise row.
enum class Test : std::uint8_t { AtOrAbove, Below, AtOrBelow, Equal, Always };

constexpr bool Holds(Test test, double bound, double v) {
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
const Row& FirstHolding(std::span<const Row> rows, double v, TestOf testOf) {
    for (const Row& row : rows)
        if (Holds(testOf(row), row.bound, v)) return row;
    return rows.back();
}

template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> Join(const std::array<T, N>& a, const std::array<T, M>& b) {
    std::array<T, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

// Bounds strictly falling (spin-up ladders, tested "at or above") or rising (spin-down
// ladders, tested "at or below" or "below"), so that no row hides a later one.
template <class Row, std::size_t N>
constexpr bool Monotonic(const std::array<Row, N>& rows, bool falling) {
    for (std::size_t i = 1; i < N; ++i)
        if (falling ? !(rows[i].bound < rows[i - 1].bound) : !(rows[i].bound > rows[i - 1].bound))
            return false;
    return true;
}

// The calculator's arithmetic on a value: a single stays single through products, quotients
// and sums with whole numbers, anything else works in double. Rounding each double result to
// single gives exactly the single-precision operation, since a double carries more than twice
// the bits of a single.
struct Arith {
    bool single;
    double operator()(double x) const { return single ? static_cast<double>(ToSingle(x)) : x; }
};

double Pow10(double exponent) {
    return std::pow(10.0, exponent);
}

enum class Move : std::uint8_t { To, By, Keep };

// A voltage row: when the value passes the ladder's test against `bound`, it becomes the
// whole number `amount` (To), moves by `amount` (By) or stays (Keep).
struct Rung {
    double bound = 0;
    Move move = Move::Keep;
    int amount = 0;
};

// Single-phase standard voltages from 12 V up: at or above each bound, the next one.
constexpr auto kSinglePhaseUp = std::to_array<Rung>({
    {15935, Move::To, 27600},
    {13800, Move::To, 15935},
    {7967, Move::To, 13800},
    {4160, Move::To, 7967},
    {2400, Move::To, 4160},
    {600, Move::To, 2400},
    {480, Move::To, 600},
    {347, Move::To, 480},
    {277, Move::To, 347},
    {240, Move::To, 277},
    {208, Move::To, 240},
    {120, Move::To, 208},
    {24, Move::To, 120},
    {12, Move::To, 24},
});
// VS goes 0 to 6 in ones and from 6 jumps to 12; V2S goes 1 to 12 in ones.
constexpr auto kVsSingleUp = Join(kSinglePhaseUp, std::to_array<Rung>({
                                                      {6, Move::To, 12},
                                                      {0, Move::By, 1},
                                                      {-kInf, Move::To, 1},
                                                  }));
constexpr auto kV2sSingleUp = Join(kSinglePhaseUp, std::to_array<Rung>({
                                                       {1, Move::By, 1},
                                                       {-kInf, Move::To, 1},
                                                   }));

// Line-to-line voltages; 277 is a rung here, though not on the way down.
constexpr auto kThreePhaseUp = std::to_array<Rung>({
    {13800, Move::To, 27600},
    {4160, Move::To, 13800},
    {600, Move::To, 4160},
    {480, Move::To, 600},
    {277, Move::To, 480},
    {240, Move::To, 277},
    {208, Move::To, 240},
    {-kInf, Move::To, 208},
});

// Single-phase voltages down to 12 V: at or below each bound, the next one down; above the
// top rung the value drops by 100.
constexpr auto kSinglePhaseDown = std::to_array<Rung>({
    {24, Move::To, 12},
    {120, Move::To, 24},
    {208, Move::To, 120},
    {240, Move::To, 208},
    {277, Move::To, 240},
    {347, Move::To, 277},
    {480, Move::To, 347},
    {600, Move::To, 480},
    {2400, Move::To, 600},
    {4160, Move::To, 2400},
    {7967, Move::To, 4160},
    {13800, Move::To, 7967},
    {15935, Move::To, 13800},
    {27600, Move::To, 15935},
    {kInf, Move::By, -100},
});
// VS steps down in ones from 12; V2S in ones from 6, and from above 6 up to 12 straight to 6.
constexpr auto kVsSingleDown = Join(std::to_array<Rung>({
                                        {1, Move::To, 1},
                                        {12, Move::By, -1},
                                    }),
                                    kSinglePhaseDown);
constexpr auto kV2sSingleDown = Join(std::to_array<Rung>({
                                         {1, Move::To, 1},
                                         {6, Move::By, -1},
                                         {12, Move::To, 6},
                                     }),
                                     kSinglePhaseDown);

constexpr auto kThreePhaseDown = std::to_array<Rung>({
    {1, Move::To, 1},
    {240, Move::To, 208},
    {480, Move::To, 240},
    {600, Move::To, 480},
    {4160, Move::To, 600},
    {13800, Move::To, 4160},
    {27600, Move::To, 13800},
});
// Above the top rung VS keeps its voltage while V2S drops by 1000.
constexpr auto kVsThreeDown = Join(kThreePhaseDown, std::to_array<Rung>({{kInf, Move::Keep, 0}}));
constexpr auto kV2sThreeDown =
    Join(kThreePhaseDown, std::to_array<Rung>({{kInf, Move::By, -1000}}));

static_assert(Monotonic(kVsSingleUp, true) && Monotonic(kV2sSingleUp, true) &&
              Monotonic(kThreePhaseUp, true));
static_assert(Monotonic(kVsSingleDown, false) && Monotonic(kV2sSingleDown, false) &&
              Monotonic(kVsThreeDown, false) && Monotonic(kV2sThreeDown, false));

// `v` moved by a whole number in the calculator's arithmetic: a 16-bit sum stays 16-bit
// (widening when it overflows), a 32-bit sum 32-bit, a single stays single, and a text or
// a double gives a double.
CalcValue AddWhole(const CalcValue& v, int amount) {
    switch (v.kind()) {
        case ValueKind::None:
        case ValueKind::Int16:
            return CalcValue::Whole(static_cast<long long>(v.number()) + amount);
        case ValueKind::Int32: {
            const long long sum = static_cast<long long>(v.number()) + amount;
            if (sum >= std::numeric_limits<std::int32_t>::min() &&
                sum <= std::numeric_limits<std::int32_t>::max())
                return CalcValue(static_cast<std::int32_t>(sum));
            return CalcValue(static_cast<double>(sum));
        }
        case ValueKind::Single:
            return CalcValue(ToSingle(v.number() + amount));
        case ValueKind::Text:
        case ValueKind::Double:
            break;
    }
    return CalcValue(v.number() + amount);
}

CalcValue Climb(std::span<const Rung> ladder, Test test, const CalcValue& v) {
    const Rung& rung = FirstHolding(ladder, v.number(), [test](const Rung&) { return test; });
    switch (rung.move) {
        case Move::To:
            return CalcValue::Whole(rung.amount);
        case Move::By:
            return AddWhole(v, rung.amount);
        case Move::Keep:
            break;
    }
    return v;
}

struct PhasePair {
    int threePhase;
    int singlePhase;
};
constexpr auto kPhasePairs = std::to_array<PhasePair>({
    {208, 120},
    {480, 277},
    {600, 347},
    {4160, 2400},
    {13800, 7967},
    {27600, 15935},
});

// The columns share no value, so a second click on the same option changes nothing.
constexpr bool ColumnsDisjoint() {
    for (const PhasePair& a : kPhasePairs)
        for (const PhasePair& b : kPhasePairs)
            if (a.threePhase == b.singlePhase) return false;
    return true;
}
static_assert(ColumnsDisjoint());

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
    bool singleQuotient = false;   // Tenths: the quotient in single precision
    bool recordsExponent = false;  // PlusPow10: the zero rule later reads −(its exponent)
};

constexpr Action Constant(double v) {
    return {Shape::Constant, v};
}
constexpr Action LowerLimit(double v) {
    return {Shape::LowerLimit, v};
}
constexpr Action PlusPow10(double coef, int lengthSign, int exponent, bool records = false) {
    return {Shape::PlusPow10, coef, 0, Rounding::None, lengthSign, exponent, false, records};
}
constexpr Action Tenths(int dir, Rounding rounding, Precision quotient) {
    return {Shape::Tenths, 0, dir, rounding, 0, 0, quotient == Precision::Single};
}
constexpr Action Units(double unit, int dir, Rounding rounding) {
    return {Shape::Units, unit, dir, rounding};
}

constexpr int kAnyLength = -1;

struct Step {
    Test test = Test::Always;
    double bound = 0;
    Action action;
    int length = kAnyLength;  // the row holds only when the text has this length
    bool belowOne = false;    // current below 1: "General number", and the zero rule going down
};

constexpr double kCurrentFloor = 1e-9;
constexpr double kPowerFloor = 1e-12;

// Current up: by a power of ten below 1 (0.1 for "0.5", 100 for an empty field), in tenths
// below 10, then to the nearest five after adding five, then the next fifty or hundred.
constexpr auto kCurrentUp = std::to_array<Step>({
    {Test::Below, 1, PlusPow10(1, -1, 2), kAnyLength, true},
    {Test::Below, 10, Tenths(1, Rounding::Half16, Precision::Single)},
    {Test::Below, 100, Units(5, 1, Rounding::Half16)},
    {Test::Below, 1000, Units(50, 1, Rounding::Floor)},
    {Test::Always, 0, Units(100, 1, Rounding::Floor)},
});

// Current down: the lower limit first; below 1 by a tenth for a two-character text and
// otherwise by 10^−(LA − 2); tenths below 15; fives, fifties, hundreds above.
constexpr auto kCurrentDown = std::to_array<Step>({
    {Test::AtOrBelow, kCurrentFloor, LowerLimit(kCurrentFloor), kAnyLength, true},
    {Test::Below, 1, PlusPow10(-0.1, 0, 0), 2, true},
    {Test::Below, 1, PlusPow10(-1, -1, 2, true), kAnyLength, true},
    {Test::Equal, 1, Constant(0.9)},
    {Test::Below, 15, Tenths(-1, Rounding::Half32, Precision::Double)},
    {Test::AtOrBelow, 100, Units(5, -1, Rounding::Half16)},
    {Test::AtOrBelow, 1000, Units(50, -1, Rounding::Half16)},
    {Test::Always, 0, Units(100, -1, Rounding::None)},
});

// Power up: the same low bands as the current, then steps that grow with the value; from a
// million on by 5 × 10^(L − 5) or 5 × 10^(L − 6), so that the step follows the length of the
// text, thousands separators included.
constexpr auto kPowerUp = std::to_array<Step>({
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
constexpr auto kPowerDown = std::to_array<Step>({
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

constexpr bool EndsWithOtherwise(std::span<const Step> steps) {
    return steps.back().test == Test::Always;
}
static_assert(EndsWithOtherwise(kCurrentUp) && EndsWithOtherwise(kCurrentDown) &&
              EndsWithOtherwise(kPowerUp) && EndsWithOtherwise(kPowerDown));

// The whole number a row rounds `t` to; nullopt beyond the rounding's integer range.
std::optional<double> RoundBy(Rounding rounding, double t, bool single) {
    switch (rounding) {
        case Rounding::Half16:
            if (const auto n = RoundHalfEven16(t)) return *n;
            return std::nullopt;
        case Rounding::Half32:
            if (const auto n = RoundHalfEven32(t)) return *n;
            return std::nullopt;
        case Rounding::Floor:
            return single ? static_cast<double>(FloorValue(ToSingle(t))) : FloorValue(t);
        case Rounding::None:
            break;
    }
    return t;
}

// A 32-bit integer product, or a double where it does not fit.
CalcValue Long(double product) {
    if (product >= std::numeric_limits<std::int32_t>::min() &&
        product <= std::numeric_limits<std::int32_t>::max())
        return CalcValue(static_cast<std::int32_t>(product));
    return CalcValue(product);
}

// The new value of a row; nullopt leaves the value as it was. That happens only where the
// arithmetic fails: a count outside its integer range (no band lets that happen, but a value
// left unchanged is the safe answer) or a result beyond the double range (a power of ten
// taken from a text of hundreds of characters).
std::optional<CalcValue> Apply(const Action& a, const CalcValue& v, std::size_t length,
                               bool single) {
    const Arith r{single};
    const double x = v.number();
    CalcValue out;
    switch (a.shape) {
        case Shape::Constant:
        case Shape::LowerLimit:
            out = CalcValue(a.amount);
            break;
        case Shape::PlusPow10:
            out = CalcValue(x + a.amount *
                                    Pow10(a.lengthSign * static_cast<double>(length) + a.exponent));
            break;
        case Shape::Tenths: {
            const auto n = RoundBy(a.rounding, r(r(10 * x) + 10 * a.dir), single);
            if (!n) return std::nullopt;
            out = a.singleQuotient ? CalcValue(static_cast<float>(*n) / 10.0F) : CalcValue(*n / 10);
            break;
        }
        case Shape::Units: {
            if (a.rounding == Rounding::None) {
                out = CalcValue((x / a.amount + a.dir) * a.amount);
                break;
            }
            const auto n = RoundBy(a.rounding, r(r(x / a.amount) + a.dir), single);
            if (!n) return std::nullopt;
            const double product = *n * a.amount;
            if (a.rounding == Rounding::Half16)
                out = CalcValue::Whole(static_cast<long long>(product));
            else if (a.rounding == Rounding::Half32)
                out = Long(product);
            else
                out = single ? CalcValue(ToSingle(product)) : CalcValue(product);
            break;
        }
    }
    if (!std::isfinite(out.number())) return std::nullopt;
    return out;
}

struct Walked {
    CalcValue value;
    const Step* step;
    double exponent = 0;  // n of the current's zero rule, d of the power's
};

Walked WalkSteps(std::span<const Step> steps, const CalcValue& v, std::size_t length, bool single) {
    const double x = v.number();
    const Step* row = &steps.back();
    for (const Step& s : steps) {
        const bool lengthFits =
            s.length == kAnyLength || static_cast<std::size_t>(s.length) == length;
        if (lengthFits && Holds(s.test, s.bound, x)) {
            row = &s;
            break;
        }
    }
    Walked w{Apply(row->action, v, length, single).value_or(v), row};
    if (row->action.recordsExponent)
        w.exponent = -(row->action.lengthSign * static_cast<double>(length) + row->action.exponent);
    return w;
}

constexpr std::string_view kFixed = "Fixed";
constexpr std::string_view kGeneral = "General number";
constexpr std::string_view kCurrentGroups = "###,###,###";

CurrentStep SpinCurrent(std::span<const Step> steps, const CalcValue& current, std::size_t la,
                        bool zeroRule) {
    const Walked w = WalkSteps(steps, current, la, current.isSingle());
    CurrentStep out{.current = w.value, .outOfRange = w.step->action.shape == Shape::LowerLimit};
    if (w.step->belowOne) {
        // A current stepped down to 0 becomes 9 in the decimal place it was stepped in.
        if (zeroRule && out.current.number() == 0)
            out.current = CalcValue(9 * Pow10(-(w.exponent + 1)));
        out.pattern = out.current.number() == 1 ? kFixed : kGeneral;
    } else {
        out.pattern = out.current.number() < 10 ? kFixed : kCurrentGroups;
    }
    return out;
}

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

// The rating a ladder gives, or nullopt where the magnitude steps take over.
std::optional<PowerStep> Rate(std::span<const RatingRow> ladder, Test test, double power) {
    const RatingRow& row = FirstHolding(ladder, power, [test](const RatingRow&) { return test; });
    if (row.rating == kMagnitude) return std::nullopt;
    PowerStep out{.power = CalcValue::Whole(row.rating), .rating = true};
    if (row.impedance != kKeepImpedance) out.impedance = row.impedance;
    return out;
}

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
    const GridRow& row = FirstHolding(rows, z, [](const GridRow& r) { return r.test; });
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
    const Arith r{pf.isSingle()};
    const auto n = RoundHalfEven16(r(r(pf.number() * 100) + delta));
    if (!n) return std::nullopt;
    return CalcValue(static_cast<float>(*n) / 100.0F);
}

}  // namespace

CalcValue VoltageSpinUp(const CalcValue& v, bool threePhase, bool secondary) {
    if (threePhase) return Climb(kThreePhaseUp, Test::AtOrAbove, v);
    return Climb(
        secondary ? std::span<const Rung>(kV2sSingleUp) : std::span<const Rung>(kVsSingleUp),
        Test::AtOrAbove, v);
}

CalcValue VoltageSpinDown(const CalcValue& v, bool threePhase, bool secondary) {
    std::span<const Rung> ladder;
    if (threePhase)
        ladder =
            secondary ? std::span<const Rung>(kV2sThreeDown) : std::span<const Rung>(kVsThreeDown);
    else
        ladder = secondary ? std::span<const Rung>(kV2sSingleDown)
                           : std::span<const Rung>(kVsSingleDown);
    return Climb(ladder, Test::AtOrBelow, v);
}

CalcValue ToSinglePhase(const CalcValue& v) {
    for (const PhasePair& p : kPhasePairs)
        if (v.number() == p.threePhase) return CalcValue::Whole(p.singlePhase);
    return v;
}

CalcValue ToThreePhase(const CalcValue& v) {
    for (const PhasePair& p : kPhasePairs)
        if (v.number() == p.singlePhase) return CalcValue::Whole(p.threePhase);
    return v;
}

CurrentStep CurrentSpinUp(const CalcValue& current, std::size_t la) {
    return SpinCurrent(kCurrentUp, current, la, false);
}

CurrentStep CurrentSpinDown(const CalcValue& current, std::size_t la) {
    return SpinCurrent(kCurrentDown, current, la, true);
}

PowerStep PowerSpinUp(const CalcValue& power, std::size_t l, RatingLadder ladder) {
    if (ladder == RatingLadder::ThreePhase) {
        if (auto rated = Rate(kThreePhaseRatingsUp, Test::AtOrAbove, power.number())) return *rated;
    } else if (ladder == RatingLadder::SinglePhase) {
        if (auto rated = Rate(kSinglePhaseRatingsUp, Test::AtOrAbove, power.number()))
            return *rated;
    }
    // The power holds the text of W: the magnitude steps work in double precision.
    return PowerStep{.power = WalkSteps(kPowerUp, power, l, false).value};
}

PowerStep PowerSpinDown(const CalcValue& power, std::size_t l, RatingLadder ladder) {
    // A rating is neither 0 nor below the lower limit, so neither rule below touches it.
    if (ladder == RatingLadder::ThreePhase) {
        if (auto rated = Rate(kThreePhaseRatingsDown, Test::Below, power.number())) return *rated;
    } else if (ladder == RatingLadder::SinglePhase) {
        if (auto rated = Rate(kSinglePhaseRatingsDown, Test::Below, power.number())) return *rated;
    }
    const Walked w = WalkSteps(kPowerDown, power, l, false);
    PowerStep out{.power = w.value};
    // A power stepped down to 0 becomes 9 in the decimal place it was stepped in.
    if (out.power.number() == 0) {
        out.power = CalcValue(0.9 * Pow10(-w.exponent));
    } else if (out.power.number() < kPowerFloor) {
        out.power = CalcValue(kPowerFloor);
        out.outOfRange = true;
    }
    return out;
}

CalcValue PowerFactorStepUp(const CalcValue& pf) {
    if (!(pf.number() < 1)) return CalcValue::Whole(1);
    // The count leaves 16 bits only for a factor below −327, which the field never keeps;
    // the value then stays as it was.
    return Hundredths(pf, 1).value_or(pf);
}

CalcValue PowerFactorStepDown(const CalcValue& pf) {
    if (!(pf.number() > 0.01)) return CalcValue::Whole(0);
    // Above 327 the count leaves 16 bits (the field never keeps such a factor): unchanged.
    return Hundredths(pf, -1).value_or(pf);
}

float ImpedanceStepUp(float z) {
    return StepGrid(kImpedanceUp, z);
}

float ImpedanceStepDown(float z) {
    return StepGrid(kImpedanceDown, z);
}

}  // namespace tarvik
