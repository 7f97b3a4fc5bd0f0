#include "core/number_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace tarvik {
namespace {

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

}  // namespace

bool IsNumericText(std::string_view text) {
    return ParseNumericText(text).has_value();
}

std::optional<double> TextToNumber(std::string_view text) {
    return ParseNumericText(text);
}

SeparatorReading ReadSeparators(std::string_view text) {
    if (!IsNumericText(text)) return SeparatorReading::Clear;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The integer part: groups split by commas.
    std::size_t end = 0;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == ',')) ++end;
    const std::string_view integer = text.substr(0, end);
    const bool commas = integer.find(',') != std::string_view::npos;
    if (commas) {
        std::size_t group = 0;
        bool first = true;
        for (std::size_t i = 0; i <= integer.size(); ++i) {
            if (i < integer.size() && integer[i] != ',') {
                ++group;
                continue;
            }
            if (first ? (group < 1 || group > 3) : group != 3) return SeparatorReading::LooseComma;
            first = false;
            group = 0;
        }
    }
    // "0.001" is no thousands: a group of thousands never follows a lone 0.
    if (!commas && integer != "0" && end < text.size() && text[end] == '.') {
        const std::string_view fraction = text.substr(end + 1);
        if (fraction.size() == 3 && IsDigit(fraction[0]) && IsDigit(fraction[1]) &&
            IsDigit(fraction[2]))
            return SeparatorReading::ThousandsPoint;
    }
    return SeparatorReading::Clear;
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

}  // namespace tarvik
