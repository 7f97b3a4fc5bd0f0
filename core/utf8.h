// UTF-8 texts counted in characters (Unicode code points), as a text box counts them. The
// core counts a field's length with these, and both window bindings splice edits with them;
// ui/qt/text_units.h converts between these texts and Qt's UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Number of characters (Unicode code points) of a UTF-8 text.
[[nodiscard]] std::size_t TextLength(std::string_view text);

// Byte offset of character `index` (clamped to the end).
[[nodiscard]] std::size_t Utf8Offset(std::string_view text, int index);
// A character in UTF-8.
[[nodiscard]] std::string Utf8Encode(char32_t ch);

}  // namespace tarvik
