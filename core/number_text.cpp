#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

namespace tarvik {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;
// Texts up to this length are cleaned into a stack buffer; longer ones (pasted megabytes of
// digits, say) into one heap buffer of the text's size.
constexpr std::size_t kLocalBufferSize = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsExponentMarker(char c) {
    return c == 'e' || c == 'E';
}
bool IsLeadingNumberBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Scratch space at least as long as the text that is cleaned into it.
class CleanBuffer {
  public:
    explicit CleanBuffer(std::size_t capacity) {
        if (capacity > local_.size()) {
            heap_.resize(capacity);
            data_ = heap_.data();
        }
    }
    CleanBuffer(const CleanBuffer&) = delete;  // data_ may point into this object
    CleanBuffer& operator=(const CleanBuffer&) = delete;
    char* data() { return data_; }

  private:
    std::array<char, kLocalBufferSize> local_{};
    std::string heap_;
    char* data_ = local_.data();
};

// True when a number that std::from_chars reported out of range lies above the double range
// (as opposed to below the smallest subnormal). `clean` holds an optional "-", digits with an
// optional ".", and an optional exponent with at least one digit. Out-of-range results lie
// hundreds of decades away from 1, so the sign of the decimal magnitude decides.
bool IsAboveDoubleRange(std::string_view clean) {
    std::size_t i = (!clean.empty() && clean.front() == '-') ? 1 : 0;
    long long magnitude = 0;  // decimal position of the first non-zero digit, 1 for units
    bool found = false;
    bool before_point = true;
    long long zeros_after_point = 0;
    for (; i < clean.size() && !IsExponentMarker(clean[i]); ++i) {
        const char c = clean[i];
        if (c == '.') {
            before_point = false;
        } else if (before_point) {
            if (found || c != '0') {
                found = true;
                ++magnitude;
            }
        } else if (!found) {
            if (c != '0') {
                found = true;
                magnitude = -zeros_after_point;
            } else {
                ++zeros_after_point;
            }
        }
    }
    long long exponent = 0;
    if (i < clean.size()) {
        ++i;  // the marker
        bool negative = false;
        if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) {
            negative = clean[i] == '-';
            ++i;
        }
        constexpr long long kSaturation = 1'000'000'000'000LL;
        for (; i < clean.size(); ++i) {
            exponent = std::min(kSaturation, exponent * 10 + (clean[i] - '0'));
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

enum class Range { InRange, Above };

struct Parsed {
    double value;
    Range range;
};

// Reads a cleaned number text (see IsAboveDoubleRange). A value too small for a double reads as
// zero of the right sign; a value too large is reported with kLargestNumber.
Parsed ParseClean(std::string_view clean) {
    double value = 0.0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = clean.front() == '-';
        if (IsAboveDoubleRange(clean)) {
            return {negative ? -kLargestNumber : kLargestNumber, Range::Above};
        }
        return {negative ? -0.0 : 0.0, Range::InRange};
    }
    return {value, Range::InRange};
}

// Checks the numeric grammar and copies the text, without blanks at its ends and without ",",
// into a buffer for ParseClean. nullopt when the text is not numeric (value too large included).
std::optional<double> ParseNumericText(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    CleanBuffer buffer(text.size());
    char* out = buffer.data();
    std::size_t n = 0;
    std::size_t i = 0;
    const std::size_t size = text.size();

    bool any_digit = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            out[n++] = c;
            any_digit = true;
        } else if (c == ',') {
            // Only between two digits of the integer part.
            if (!any_digit || i + 1 >= size || !IsDigit(text[i + 1])) return std::nullopt;
        } else {
            break;
        }
    }
    if (i < size && text[i] == '.') {
        out[n++] = text[i++];
        for (; i < size && IsDigit(text[i]); ++i) {
            out[n++] = text[i];
            any_digit = true;
        }
    }
    if (!any_digit) return std::nullopt;
    if (i < size && IsExponentMarker(text[i])) {
        out[n++] = 'e';
        ++i;
        if (i < size && (text[i] == '+' || text[i] == '-')) out[n++] = text[i++];
        if (i >= size || !IsDigit(text[i])) return std::nullopt;
        for (; i < size && IsDigit(text[i]); ++i) out[n++] = text[i];
    }
    if (i != size) return std::nullopt;

    const Parsed parsed = ParseClean(std::string_view(out, n));
    if (parsed.range == Range::Above) return std::nullopt;
    return parsed.value;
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
std::optional<Int> RoundHalfEven(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Explicit ties-to-even, independent of the floating-point environment's rounding mode.
    double rounded = std::floor(value);
    const double fraction = value - rounded;  // exact for every finite double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);  // -0.0 becomes plain 0
}

template <typename Int>
std::string IntegerText(Int value) {
    std::array<char, 16> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

}  // namespace

bool IsNumericText(std::string_view text) {
    return ParseNumericText(text).has_value();
}

std::optional<double> TextToNumber(std::string_view text) {
    return ParseNumericText(text);
}

double LeadingNumber(std::string_view text) {
    CleanBuffer buffer(text.size());
    char* out = buffer.data();
    std::size_t n = 0;
    std::size_t i = 0;
    // The next character that is not a blank, tab or line feed ('\0' at the end of the text).
    const auto peek = [&]() {
        while (i < text.size() && IsLeadingNumberBlank(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };

    bool any_digit = false;
    for (; IsDigit(peek()); ++i) {
        out[n++] = text[i];
        any_digit = true;
    }
    if (peek() == '.') {
        out[n++] = text[i++];
        for (; IsDigit(peek()); ++i) {
            out[n++] = text[i];
            any_digit = true;
        }
    }
    if (!any_digit) return 0.0;
    if (IsExponentMarker(peek())) {
        // Part of the number only when digits follow; otherwise the number ends before it.
        const std::size_t mantissa_end = n;
        out[n++] = 'e';
        ++i;
        if (peek() == '+' || peek() == '-') out[n++] = text[i++];
        if (!IsDigit(peek())) n = mantissa_end;
        for (; IsDigit(peek()); ++i) out[n++] = text[i];
    }
    return ParseClean(std::string_view(out, n)).value;
}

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

std::size_t TextLength(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

}  // namespace tarvik
