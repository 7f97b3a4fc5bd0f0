// The edit a typed character or a paste makes in a text box, counted in characters (code
// points) as a text box counts them. Both window bindings edit through these, so a length
// limit binds the user the same way on each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

enum class Entry { Typed, Pasted };

struct Splice {
    std::string text;  // the box's text after the edit
    int caret;         // the caret after the inserted piece
};

// Replaces the selection [start, start + length) of `text` with `insert`, both clamped to
// the text. With a length limit (0: none), a typed piece that would not fit is refused
// (nullopt) and a pasted one is cut to the room left.
[[nodiscard]] std::optional<Splice> SpliceSelection(std::string_view text, int start, int length,
                                                    std::string_view insert, int limit,
                                                    Entry entry);

// What Backspace deletes: the selection, or the character before the caret; nullopt when
// there is nothing before the caret.
struct Selection {
    int start;
    int length;
};
[[nodiscard]] std::optional<Selection> BackspaceSelection(int start, int length);

}  // namespace tarvik
