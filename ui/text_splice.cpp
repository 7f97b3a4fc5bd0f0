#include "ui/text_splice.h"

#include <algorithm>

#include "core/number_text.h"

namespace tarvik {

std::optional<Splice> SpliceSelection(std::string_view text, int start, int length,
                                      std::string_view insert, int limit, Entry entry) {
    const int size = static_cast<int>(TextLength(text));
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    std::string piece(insert);
    if (limit > 0) {
        const int room = std::max(0, limit - (size - length));
        if (static_cast<int>(TextLength(piece)) > room) {
            if (entry == Entry::Typed) return std::nullopt;
            piece.resize(Utf8Offset(piece, room));
        }
    }
    const std::size_t from = Utf8Offset(text, start);
    const std::size_t to = Utf8Offset(text, start + length);
    std::string next;
    next.reserve(from + piece.size() + (text.size() - to));
    next.append(text.substr(0, from)).append(piece).append(text.substr(to));
    return Splice{std::move(next), start + static_cast<int>(TextLength(piece))};
}

std::optional<Selection> BackspaceSelection(int start, int length) {
    if (length > 0) return Selection{start, length};
    if (start <= 0) return std::nullopt;
    return Selection{start - 1, 1};
}

std::size_t Utf8Offset(std::string_view text, int index) {
    std::size_t i = 0;
    for (int n = 0; i < text.size() && n < index; ++n) {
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
