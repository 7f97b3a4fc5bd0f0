#include "core/number_writing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace tarvik {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;
bool IsExponentMarker(char c) {
    return c == 'e' || c == 'E';
}

// A finite double taken to `significant` decimal digits: 0.d1d2d3... times 10^(exponent + 1),
// that is, the first digit stands at 10^exponent. Trailing zeros are dropped; zero has no digits.
struct Decimal {
    std::array<char, 20> digits{};
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

Decimal ToDecimal(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    // "d.ddde+XX": the binary value rounded once, correctly, to `significant` digits.
    std::array<char, 40> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                      std::chars_format::scientific, significant - 1);
    const char* p = text.data();
    for (; p != result.ptr && !IsExponentMarker(*p); ++p) {
        if (*p != '.') d.digits[static_cast<std::size_t>(d.count++)] = *p;
    }
    ++p;  // the marker
    const bool negative_exponent = *p == '-';
    ++p;  // the exponent sign is always written
    std::from_chars(p, result.ptr, d.exponent);
    if (negative_exponent) d.exponent = -d.exponent;
    while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
    return d;
}

// Default text of a double at `significant` digits.
std::string GeneralText(double value, int significant) {
    // Infinities and NaN never reach here from the calculator; "0" keeps the text readable as a
    // number instead of writing something no field accepts.
    if (!std::isfinite(value)) return "0";
    const Decimal d = ToDecimal(value, significant);
    if (d.count == 0) return "0";  // -0 too

    std::string out;
    out.reserve(static_cast<std::size_t>(d.count) + 8);
    if (d.negative) out += '-';
    const auto digit = [&d](int i) { return d.digits[static_cast<std::size_t>(i)]; };

    if (d.exponent < -4 || d.exponent >= significant) {
        out += digit(0);
        if (d.count > 1) {
            out += '.';
            for (int i = 1; i < d.count; ++i) out += digit(i);
        }
        out += 'E';
        out += d.exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(d.exponent);
        if (magnitude < 10) out += '0';
        std::array<char, 8> exponent_text{};
        const auto end = std::to_chars(exponent_text.data(),
                                       exponent_text.data() + exponent_text.size(), magnitude);
        out.append(exponent_text.data(), end.ptr);
    } else if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i) out += i < d.count ? digit(i) : '0';
        if (d.count > d.exponent + 1) {
            out += '.';
            for (int i = d.exponent + 1; i < d.count; ++i) out += digit(i);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        for (int i = 0; i < d.count; ++i) out += digit(i);
    }
    return out;
}

// Rounds `d` half away from zero to `decimals` places, on its decimal digits.
void RoundToDecimals(Decimal& d, long long decimals) {
    if (d.count == 0) return;
    const long long keep = static_cast<long long>(d.exponent) + decimals + 1;
    if (keep >= d.count) return;
    if (keep < 0) {  // below a tenth of the last place: less than half of it
        d.count = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.count = static_cast<int>(keep);
    if (up) {
        int i = d.count - 1;
        for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
            d.digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {  // all nines, or nothing kept: a one in the next place up
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        }
    }
    while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
}

std::string RenderPattern(Decimal d, const DisplayPattern& shape) {
    RoundToDecimals(d, shape.maxDecimals);
    const bool zero = d.count == 0;
    const long long integer_digits = (!zero && d.exponent >= 0) ? d.exponent + 1 : 0;
    const long long last_decimal = zero ? 0 : d.count - 1 - static_cast<long long>(d.exponent);
    const long long shown_integer = std::max(integer_digits, shape.minIntegerDigits);
    const long long shown_decimals =
        std::max(shape.minDecimals, std::min(last_decimal, shape.maxDecimals));

    std::string out;
    out.reserve(static_cast<std::size_t>(2 + shown_integer + shown_integer / 3 + shown_decimals));
    // A negative number that rounds to zero loses its sign: -0.4 through "###,###" is the empty
    // text, and -0.001 through "0.00" is "0.00", never a lone or a misleading "-".
    if (d.negative && !zero) out += '-';
    const auto digit_at = [&d](long long index) {  // index 0 is the first significant digit
        return (index >= 0 && index < d.count) ? d.digits[static_cast<std::size_t>(index)] : '0';
    };
    for (long long k = 0; k < shown_integer; ++k) {
        if (shape.grouping && k > 0 && (shown_integer - k) % 3 == 0) out += ',';
        const long long place = shown_integer - 1 - k;  // power of ten of this digit
        out += place < integer_digits ? digit_at(d.exponent - place) : '0';
    }
    if (shape.hasPoint) {
        out += '.';
        for (long long j = 1; j <= shown_decimals; ++j) out += digit_at(d.exponent + j);
    }
    return out;
}

template <typename Int>
std::string IntegerText(Int value) {
    std::array<char, 16> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

}  // namespace

std::string NumberToText(double value) {
    return GeneralText(value, kDoubleDigits);
}
std::string NumberToText(float value) {
    return GeneralText(static_cast<double>(value), kSingleDigits);
}
std::string NumberToText(std::int16_t value) {
    return IntegerText(value);
}
std::string NumberToText(std::int32_t value) {
    return IntegerText(value);
}

std::string FormatPattern(double value, Precision precision, const DisplayPattern& pattern) {
    const int significant = precision == Precision::Single ? kSingleDigits : kDoubleDigits;
    if (pattern.general) return GeneralText(value, significant);
    // Infinities and NaN never reach here from the calculator; "0" is a harmless stand-in.
    if (!std::isfinite(value)) return "0";
    return RenderPattern(ToDecimal(value, significant), pattern);
}

std::string FormatPattern(double value, Precision precision, std::string_view pattern) {
    return FormatPattern(value, precision, ParsePattern(pattern));
}

std::string GroupedFigure(double value, int maxDecimals) {
    const DisplayPattern pattern{.minIntegerDigits = 1,
                                 .grouping = true,
                                 .hasPoint = maxDecimals > 0,
                                 .maxDecimals = maxDecimals};
    std::string text = FormatPattern(value, Precision::Double, pattern);
    if (text.ends_with('.')) text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string FixedFigure(double value, int decimals) {
    const DisplayPattern pattern{.minIntegerDigits = 1,
                                 .hasPoint = decimals > 0,
                                 .minDecimals = decimals,
                                 .maxDecimals = decimals};
    return FormatPattern(value, Precision::Double, pattern);
}

std::string GroupedFixed(double value, int decimals) {
    const DisplayPattern pattern{.minIntegerDigits = 1,
                                 .grouping = true,
                                 .hasPoint = decimals > 0,
                                 .minDecimals = decimals,
                                 .maxDecimals = decimals};
    return FormatPattern(value, Precision::Double, pattern);
}

}  // namespace tarvik
