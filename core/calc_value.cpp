/*
 * Builds, compares, converts and multiplies values that are empty, a text or one of four kinds of
 * number. The variant's active alternative is the value's kind, and the other methods branch on
 * it. Multiply reads both operands through number() but picks the result's kind from theirs, while
 * FormatValue hands on a value's number and precision together.
 */
#include "core/calc_value.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tarvik {

CalcValue CalcValue::FromText(std::string_view text) {
    CalcValue v;
    // The copy lets the value outlive the text that the view points into.
    v.value_ = std::string(text);
    return v;
}

CalcValue CalcValue::Whole(long long v) {
    if (v >= std::numeric_limits<std::int16_t>::min() &&
        v <= std::numeric_limits<std::int16_t>::max())
        return CalcValue(static_cast<std::int16_t>(v));
    // 32767 stays 16-bit, 32768 lands here, and 2147483648 falls through to double, which rounds
    // some whole numbers beyond 2^53.
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max())
        return CalcValue(static_cast<std::int32_t>(v));
    return CalcValue(static_cast<double>(v));
}

ValueKind CalcValue::kind() const {
    // The cast holds only while ValueKind lists its kinds in the order of the variant's
    // alternatives; kNames below depends on that order too.
    return static_cast<ValueKind>(value_.index());
}

bool CalcValue::identical(const CalcValue& other) const {
    if (value_.index() != other.value_.index()) return false;
    return std::visit(
        [&other](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The equal indexes checked above keep std::get from throwing.
            const T& w = std::get<T>(other.value_);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_floating_point_v<T>) {
                return std::memcmp(&v, &w, sizeof v) == 0;
            } else {
                return v == w;
            }
        },
        value_);
}

std::string_view CalcValue::kindName() const {
    static constexpr std::string_view kNames[] = {"none",  "text",   "int16",
                                                  "int32", "single", "double"};
    return kNames[value_.index()];
}

double CalcValue::number() const {
    struct Visitor {
        double operator()(std::monostate) const { return 0.0; }
        double operator()(const std::string& s) const { return TextToNumber(s).value_or(0.0); }
        double operator()(std::int16_t v) const { return v; }
        double operator()(std::int32_t v) const { return v; }
        double operator()(float v) const { return v; }
        double operator()(double v) const { return v; }
    };
    return std::visit(Visitor{}, value_);
}

Precision CalcValue::precision() const {
    return isSingle() ? Precision::Single : Precision::Double;
}

std::string CalcValue::textForm() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int16_t v) const { return NumberToText(v); }
        std::string operator()(std::int32_t v) const { return NumberToText(v); }
        std::string operator()(float v) const { return NumberToText(v); }
        std::string operator()(double v) const { return NumberToText(v); }
    };
    return std::visit(Visitor{}, value_);
}

CalcValue Multiply(const CalcValue& a, const CalcValue& b) {
    const ValueKind ka = a.kind();
    const ValueKind kb = b.kind();
    const bool bothInt = (ka == ValueKind::Int16 || ka == ValueKind::Int32) &&
                         (kb == ValueKind::Int16 || kb == ValueKind::Int32);
    if (bothInt) {
        // Taken in double, the product cannot overflow, and one small enough for the integer kinds
        // is exact: 200 * 200 from two Int16 gives 40000, which becomes Int32. An Int32 factor
        // rules out an Int16 result, however small.
        const double p = a.number() * b.number();
        const bool wide = ka == ValueKind::Int32 || kb == ValueKind::Int32;
        if (!wide && std::abs(p) <= 32767) return CalcValue(static_cast<std::int16_t>(p));
        if (std::abs(p) <= 2147483647.0) return CalcValue(static_cast<std::int32_t>(p));
        return CalcValue(p);
    }
    // Int16 counts as single because a float holds all its values exactly; an Int32 may need more
    // digits, so Single times Int32 goes to double.
    const bool singleA = ka == ValueKind::Single || ka == ValueKind::Int16;
    const bool singleB = kb == ValueKind::Single || kb == ValueKind::Int16;
    if ((ka == ValueKind::Single || kb == ValueKind::Single) && singleA && singleB) {
        const float p = static_cast<float>(a.number()) * static_cast<float>(b.number());
        // A product beyond the single range is infinite here and is taken again in double: 1E30 *
        // 1E30 gives about 1E60.
        if (std::isfinite(p)) return CalcValue(p);
    }
    return CalcValue(a.number() * b.number());
}

float ToSingle(double v) {
    // Without this line a NaN would pass the infinity test below and be returned.
    if (std::isnan(v)) return 0.0F;
    const float f = static_cast<float>(v);
    if (std::isinf(f)) return std::copysign(std::numeric_limits<float>::max(), f);
    return f;
}

std::string FormatValue(const CalcValue& v, const DisplayPattern& pattern) {
    return FormatPattern(v.number(), v.precision(), pattern);
}
std::string FormatValue(const CalcValue& v, std::string_view pattern) {
    return FormatPattern(v.number(), v.precision(), pattern);
}

}  // namespace tarvik
