// How the calculator writes numbers as text: the default text of a number and the display
// patterns. Pure, locale-free functions: "." is always the decimal point and "," always the
// thousands separator. The reading side is core/number_reading.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// Default text of a number: 15 significant digits for a double, 7 for a single, no
// thousands separators, no trailing zeros, exponent form ("1E-05", "1E+15") for decimal
// exponents below -4 or at or above the digit count.
[[nodiscard]] std::string NumberToText(double value);
[[nodiscard]] std::string NumberToText(float value);
[[nodiscard]] std::string NumberToText(std::int16_t value);
[[nodiscard]] std::string NumberToText(std::int32_t value);

enum class Precision { Single, Double };

// What a display pattern asks for, read once by ParsePattern. Counts are of digit
// placeholders ("0" or "#").
struct DisplayPattern {
    bool general = false;            // the named format "General number": the default text
    long long minIntegerDigits = 0;  // placeholders from the first "0" left of the point on
    bool grouping = false;
    bool hasPoint = false;
    long long minDecimals = 0;  // placeholders right of the point up to the last "0"
    long long maxDecimals = 0;  // all placeholders right of the point

    friend constexpr bool operator==(const DisplayPattern&, const DisplayPattern&) = default;
};

// Reads a display pattern ("0", "#", ".", grouping ",") or a named format ("General number",
// "Fixed"; names match without regard to case). Characters other than placeholders, the
// first ".", and a "," between placeholders are ignored. A constant expression for a
// constant pattern: core/display_patterns.h names the calculator's patterns, read at compile
// time.
[[nodiscard]] constexpr DisplayPattern ParsePattern(std::string_view pattern) {
    const auto equalsIgnoringCase = [pattern](std::string_view lower) {
        if (pattern.size() != lower.size()) return false;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i])
                return false;
        }
        return true;
    };
    if (equalsIgnoringCase("general number")) return DisplayPattern{.general = true};
    // "Fixed": at least one integer digit, exactly two decimals, no grouping.
    if (equalsIgnoringCase("fixed"))
        return DisplayPattern{
            .minIntegerDigits = 1, .hasPoint = true, .minDecimals = 2, .maxDecimals = 2};

    const auto isPlaceholder = [](char c) { return c == '0' || c == '#'; };
    DisplayPattern shape;
    long long integerPlaceholders = 0;
    long long firstZero = -1;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (shape.hasPoint) {
            if (isPlaceholder(c)) {
                ++shape.maxDecimals;
                if (c == '0') shape.minDecimals = shape.maxDecimals;
            }
        } else if (isPlaceholder(c)) {
            if (c == '0' && firstZero < 0) firstZero = integerPlaceholders;
            ++integerPlaceholders;
        } else if (c == '.') {
            shape.hasPoint = true;
        } else if (c == ',' && integerPlaceholders > 0 && i + 1 < pattern.size() &&
                   isPlaceholder(pattern[i + 1])) {
            shape.grouping = true;
        }
    }
    if (firstZero >= 0) shape.minIntegerDigits = integerPlaceholders - firstZero;
    return shape;
}

// `value` rendered through a display pattern. The value is first taken to 7 (single) or 15
// (double) significant digits as a decimal; pattern rounding is half away from zero on that
// decimal.
[[nodiscard]] std::string FormatPattern(double value, Precision precision,
                                        const DisplayPattern& pattern);
// The same with the pattern read from its text.
[[nodiscard]] std::string FormatPattern(double value, Precision precision,
                                        std::string_view pattern);

// A figure for a sentence or a record: thousands separators and at most `maxDecimals`
// decimals, trailing zeros dropped ("1,500", "112.5", "2.7"); "0" for zero.
[[nodiscard]] std::string GroupedFigure(double value, int maxDecimals);
// Exactly `decimals` decimals, no grouping: "4.156", "0.190".
[[nodiscard]] std::string FixedFigure(double value, int decimals);
// Thousands separators and exactly `decimals` decimals: "1,234.50", "0.07".
[[nodiscard]] std::string GroupedFixed(double value, int decimals);

}  // namespace tarvik
