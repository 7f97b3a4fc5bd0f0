/*
 * Rounds doubles to 16-bit or 32-bit integers, giving nullopt for an infinity, a nan or a result
 * outside the type, and floors values in their own precision.
 */
#include "core/rounding.h"

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

template <typename Int>
std::optional<Int> RoundHalfEven(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Explicit ties-to-even, independent of the floating-point environment's rounding mode.
    double rounded = std::floor(value);
    const double fraction = value - rounded;  // exact for every finite double
    // A tie moves up only from an odd floor: 2.5 stays 2, while -2.5 floors to -3 and becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    // Tested after rounding, since 32767.5 becomes 32768, and before the cast, which is undefined
    // out of range.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);  // -0.0 becomes plain 0
}

}  // namespace

std::optional<std::int16_t> RoundHalfEven16(double value) {
    return RoundHalfEven<std::int16_t>(value);
}
std::optional<std::int32_t> RoundHalfEven32(double value) {
    return RoundHalfEven<std::int32_t>(value);
}

double FloorValue(double value) {
    return std::floor(value);
}
float FloorValue(float value) {
    return std::floor(value);
}

}  // namespace tarvik
