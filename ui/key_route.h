// What a user's key or paste means at a control of the main window, decided once for every
// binding: the in-memory window, the Qt window and the driver's Qt window all ask here and
// only carry out the answer. The order is the same everywhere: a key while a handler runs
// reaches nothing; Space or Return presses a focused button; an arrow selects the other
// phase option or steps the focused field; any other character goes to the window's key
// filter, and one that passes goes into the focused text box unless the box's length limit
// refuses it.
#pragma once

#include <cstdint>
#include <string_view>

#include "logic/window_ops.h"
#include "ui/window_record.h"

namespace tarvik {

struct KeyStroke {
    enum class Kind : std::uint8_t { Character, Up, Down, Left, Right, Other };
    Kind kind = Kind::Character;
    char32_t ch = 0;      // the character typed (Character)
    bool alone = true;    // one character typed without Ctrl or Alt: it may press a button
    bool repeat = false;  // the key is held down
};

enum class KeyMeaning : std::uint8_t {
    Swallow,      // nothing happens
    Press,        // presses the focused button, as a click does
    Step,         // the key-down handling of the focused control (a field steps its value)
    SelectOther,  // selects the other phase option, as a click on it does
    Filter,       // goes to the window's key filter first (then see EntryMeaning)
    Insert,       // goes into the focused text box
    Refuse,       // would make the text longer than the box takes: refused whole
    Toolkit,      // not the calculator's: the toolkit's own (a caret move, a key typing nothing)
};

// What `key`, pressed while `c` holds the keyboard, means before the key filter.
KeyMeaning MeaningOfKey(const WindowRecord& record, Ctl c, const KeyStroke& key);

// What `insert` (typed characters that passed the key filter, or the backspace character)
// does in control `c`, whose text and selection (in characters) are given: Insert, Refuse,
// or Swallow when `c` is no text box holding the focus.
KeyMeaning EntryMeaning(const WindowRecord& record, Ctl c, std::string_view text, int start,
                        int length, std::string_view insert);

// A user event from a script goes to `c` at all: the control is there to reach and belongs
// to the main window.
bool UserReaches(const WindowRecord& record, Ctl c);
// The user can move the focus to `c` (a click or Tab there).
bool UserCanFocus(const WindowRecord& record, Ctl c);
// A paste goes into `box` now: a text box holding the focus, with no handler running.
bool PasteGoesInto(const WindowRecord& record, Ctl box);

}  // namespace tarvik
