// The rules by which the calculator reads numbers from text and writes numbers as text.
// All of them are pure, locale-free functions: "." is always the decimal point and ","
// always the thousands separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The largest number whose 15-digit text reads back as a number. Values that overflow are
// held here instead of at the largest double, whose text rounds up beyond the double range.
inline constexpr double kLargestNumber = 1.79769313486231e308;

// True when `text`, with blanks at either end set aside, is a mantissa of digits (with ","
// allowed between digits of the integer part, then optionally "." and more digits; at least
// one digit in all) and an optional exponent ("E" or "e", optional sign, digits). A sign
// before the number ("-208", "+5") is not numeric: no user types one and the program never
// writes one, so a pasted sign gets each field's correction. A value too large for a double
// is not numeric.
[[nodiscard]] bool IsNumericText(std::string_view text);

// The value of a numeric text, "," ignored, rounded to the nearest double; nullopt when
// IsNumericText is false.
[[nodiscard]] std::optional<double> TextToNumber(std::string_view text);

// The value of the number at the start of `text` once blanks, tabs and line feeds are
// removed: digits, optional "." and digits, optional exponent. Stops at the first character
// that cannot continue the number ("," included). 0 when there is none, as for a text that
// starts with a sign.
// Never returns inf or nan: a prefix too large for a double gives kLargestNumber.
[[nodiscard]] double LeadingNumber(std::string_view text);

// Default text of a number: 15 significant digits for a double, 7 for a single, no
// thousands separators, no trailing zeros, exponent form ("1E-05", "1E+15") for decimal
// exponents below -4 or at or above the digit count.
[[nodiscard]] std::string NumberToText(double value);
[[nodiscard]] std::string NumberToText(float value);
[[nodiscard]] std::string NumberToText(std::int16_t value);
[[nodiscard]] std::string NumberToText(std::int32_t value);

enum class Precision { Single, Double };

// `value` rendered through a display pattern ("0", "#", ".", grouping ",") or a named
// format ("general number", "Fixed"; names match without regard to case). The value is
// first taken to 7 (single) or 15 (double) significant digits as a decimal; pattern
// rounding is half away from zero on that decimal.
[[nodiscard]] std::string FormatPattern(double value, Precision precision,
                                        std::string_view pattern);

// Nearest integer, ties to even; nullopt when the result lies outside the type's range
// (or the value is not finite).
[[nodiscard]] std::optional<std::int16_t> RoundHalfEven16(double value);
[[nodiscard]] std::optional<std::int32_t> RoundHalfEven32(double value);

// Largest whole number not above `value`, in the value's own precision.
[[nodiscard]] double FloorValue(double value);
[[nodiscard]] float FloorValue(float value);

// Number of characters (Unicode code points) of a UTF-8 text.
[[nodiscard]] std::size_t TextLength(std::string_view text);

}  // namespace tarvik
