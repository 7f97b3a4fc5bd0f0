// Reading a UTF-8 text character by character, for what turns it into another encoding.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvik {

// U+FFFD: what a broken sequence reads as.
inline constexpr char32_t kReplacementChar = U'\uFFFD';

// The character of `text` at byte `at` (less than its size), moving `at` past it. A broken
// sequence reads as kReplacementChar and only its first byte is passed.
char32_t NextUtf8Char(std::string_view text, std::size_t& at);

}  // namespace tarvik
