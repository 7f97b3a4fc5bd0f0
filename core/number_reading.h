// How the calculator reads numbers from text. Pure, locale-free functions: "." is always the
// decimal point and "," always the thousands separator. The writing side is
// core/number_writing.h.
#pragma once

#include <optional>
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

// How a person may have meant the separators of a numeric text. Clear: a comma only between
// groups of three digits and no point that could be one ("1,500", "2.5", "1500"). LooseComma:
// a comma elsewhere ("2,5", "1,0", "15,00"), which reads as a thousands separator but was
// likely meant as a decimal one. ThousandsPoint: a point before exactly three digits, after a
// whole part other than 0 and without commas ("20.000"), which many write for twenty
// thousand. Blanks round the text are set aside; a text that is not numeric is Clear (its own
// rules apply).
enum class SeparatorReading : unsigned char { Clear, LooseComma, ThousandsPoint };
[[nodiscard]] SeparatorReading ReadSeparators(std::string_view text);

// The value of the number at the start of `text` once blanks, tabs and line feeds are
// removed: digits, optional "." and digits, optional exponent. Stops at the first character
// that cannot continue the number ("," included). 0 when there is none, as for a text that
// starts with a sign.
// Never returns inf or nan: a prefix too large for a double gives kLargestNumber.
[[nodiscard]] double LeadingNumber(std::string_view text);

}  // namespace tarvik
