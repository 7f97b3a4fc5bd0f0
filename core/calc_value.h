// A value of the calculator state: nothing yet, a field's text copied unchanged, or a number
// of one of four kinds. Arithmetic and comparisons use its numeric value; its text form is
// the text itself or the number's default text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/utf8.h"

namespace tarvik {

enum class ValueKind { None, Text, Int16, Int32, Single, Double };

class CalcValue {
  public:
    CalcValue() = default;
    CalcValue(std::int16_t v) : value_(v) {}
    CalcValue(std::int32_t v) : value_(v) {}
    CalcValue(float v) : value_(v) {}
    CalcValue(double v) : value_(v) {}

    // A field's text, held as it stands.
    [[nodiscard]] static CalcValue FromText(std::string_view text);
    // A whole number the program assigns: 16-bit when it fits, else 32-bit, else double.
    [[nodiscard]] static CalcValue Whole(long long v);

    [[nodiscard]] ValueKind kind() const;
    // "none", "text", "int16", "int32", "single" or "double".
    [[nodiscard]] std::string_view kindName() const;

    // The numeric value. A text goes through TextToNumber; a text that is not numeric
    // counts as 0 so that no stray text can turn into inf or nan downstream.
    [[nodiscard]] double number() const;
    // The precision a display pattern gives this value: single for a single, else double.
    [[nodiscard]] Precision precision() const;
    [[nodiscard]] bool isSingle() const { return kind() == ValueKind::Single; }

    // The same kind and the same value, bit for bit: 0 and -0 differ, a NaN matches itself.
    [[nodiscard]] bool identical(const CalcValue& other) const;

    [[nodiscard]] std::string textForm() const;
    [[nodiscard]] std::size_t length() const { return TextLength(textForm()); }

  private:
    std::variant<std::monostate, std::string, std::int16_t, std::int32_t, float, double> value_;
};

// Product with the promotion of the calculator's arithmetic: two 16-bit integers stay 16-bit
// (widening to 32-bit, then double, when the product does not fit), a single with a 16-bit
// integer or a single stays single, anything with a double or a text gives a double.
[[nodiscard]] CalcValue Multiply(const CalcValue& a, const CalcValue& b);

// A double rounded to the nearest single; a value beyond the single range becomes the
// largest single of its sign instead of an infinity.
[[nodiscard]] float ToSingle(double v);

// FormatPattern of a value in its own precision.
[[nodiscard]] std::string FormatValue(const CalcValue& v, const DisplayPattern& pattern);
[[nodiscard]] std::string FormatValue(const CalcValue& v, std::string_view pattern);

}  // namespace tarvik
