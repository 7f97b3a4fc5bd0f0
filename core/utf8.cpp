/*
 * Tells UTF-8 lead bytes from continuation bytes to count and locate characters, and encodes
 * single code points; the functions share no state.
 */
#include "core/utf8.h"

#include <algorithm>

namespace tarvik {

std::size_t TextLength(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx, so counting the others counts each character
        // once: "é" (C3 A9) gives 1.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::size_t Utf8Offset(std::string_view text, int index) {
    std::size_t i = 0;
    for (int n = 0; i < text.size() && n < index; ++n) {
        // Passes the lead byte, then its continuation bytes, so the offset stays on a character
        // boundary: index 1 in "éa" gives 2.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::string Utf8Encode(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // U+00E9 gives C3 A9: its top bits, 3, then its low six, 0x29.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

}  // namespace tarvik
