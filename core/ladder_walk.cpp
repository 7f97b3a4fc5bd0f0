#include "core/ladder_walk.h"

#include <optional>

namespace tarvik::ladder {

namespace {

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
CalcValue Int32OrDouble(double product) {
    if (product >= std::numeric_limits<std::int32_t>::min() &&
        product <= std::numeric_limits<std::int32_t>::max())
        return CalcValue(static_cast<std::int32_t>(product));
    return CalcValue(product);
}

// The new value of a row; nullopt leaves the value as it was. That happens only where the
// arithmetic fails: a count outside its integer range (no band lets that happen, but a value
// left unchanged is the safe answer) or a result beyond the double range (a power of ten
// taken from a text of hundreds of characters).
std::optional<CalcValue> Apply(const Action& a, const CalcValue& v, std::size_t textLength,
                               bool single) {
    const double x = v.number();
    CalcValue out;
    switch (a.shape) {
        case Shape::Constant:
        case Shape::LowerLimit:
            out = CalcValue(a.amount);
            break;
        case Shape::PlusPow10:
            out = CalcValue(
                x + a.amount * Pow10(a.lengthSign * static_cast<double>(textLength) + a.exponent));
            break;
        case Shape::Tenths: {
            const double t = InPrecision(InPrecision(10 * x, single) + 10 * a.dir, single);
            const auto n = RoundBy(a.rounding, t, single);
            if (!n) return std::nullopt;
            out = a.singleQuotient ? CalcValue(static_cast<float>(*n) / 10.0F) : CalcValue(*n / 10);
            break;
        }
        case Shape::Units: {
            if (a.rounding == Rounding::None) {
                out = CalcValue((x / a.amount + a.dir) * a.amount);
                break;
            }
            const double t = InPrecision(InPrecision(x / a.amount, single) + a.dir, single);
            const auto n = RoundBy(a.rounding, t, single);
            if (!n) return std::nullopt;
            const double product = *n * a.amount;
            if (a.rounding == Rounding::Half16)
                out = CalcValue::Whole(static_cast<long long>(product));
            else if (a.rounding == Rounding::Half32)
                out = Int32OrDouble(product);
            else
                out = single ? CalcValue(ToSingle(product)) : CalcValue(product);
            break;
        }
    }
    if (!std::isfinite(out.number())) return std::nullopt;
    return out;
}

}  // namespace

StepResult WalkSteps(std::span<const StepRow> steps, const CalcValue& v, std::size_t textLength,
                     bool single) {
    const double x = v.number();
    const StepRow* row = &steps.back();
    for (const StepRow& candidate : steps) {
        const bool lengthFits = candidate.length == kAnyLength ||
                                static_cast<std::size_t>(candidate.length) == textLength;
        if (lengthFits && Holds(candidate.test, candidate.bound, x)) {
            row = &candidate;
            break;
        }
    }
    StepResult result{Apply(row->action, v, textLength, single).value_or(v), row};
    if (row->action.feedsZeroRule)
        result.stepDecimals =
            -(row->action.lengthSign * static_cast<double>(textLength) + row->action.exponent);
    return result;
}

}  // namespace tarvik::ladder
