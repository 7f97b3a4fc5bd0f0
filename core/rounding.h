// Whole-number rounding of values, as the ladders and the centring take it.
#pragma once

#include <cstdint>
#include <optional>

namespace tarvik {

// Nearest integer, ties to even; nullopt when the result lies outside the type's range
// (or the value is not finite).
[[nodiscard]] std::optional<std::int16_t> RoundHalfEven16(double value);
[[nodiscard]] std::optional<std::int32_t> RoundHalfEven32(double value);

// Largest whole number not above `value`, in the value's own precision.
[[nodiscard]] double FloorValue(double value);
[[nodiscard]] float FloorValue(float value);

}  // namespace tarvik
