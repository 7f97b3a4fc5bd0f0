/*
 * Works out text box edits in characters, turning positions into byte offsets only where the UTF-8
 * text is cut.
 */
#include "ui/text_splice.h"

#include <algorithm>

#include "core/utf8.h"

namespace tarvik {

std::optional<Splice> SpliceSelection(std::string_view text, int start, int length,
                                      std::string_view insert, int limit, Entry entry) {
    const int size = static_cast<int>(TextLength(text));
    start = std::clamp(start, 0, size);
    // Needs the clamped start: with 5 characters, start 3 and length 9 leave length 2.
    length = std::clamp(length, 0, size - start);
    std::string piece(insert);
    if (limit > 0) {
        // The selection's characters count as free: a full box of 10 with 2 selected has room for
        // 2.
        const int room = std::max(0, limit - (size - length));
        if (static_cast<int>(TextLength(piece)) > room) {
            if (entry == Entry::Typed) return std::nullopt;
            // Cuts at a character's edge, never inside its bytes.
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

}  // namespace tarvik
