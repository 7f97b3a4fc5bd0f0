/*
 * Turns a key, typed text or a paste into a meaning by reading the window record and the control's
 * kind, and changes neither. A character is asked about twice: MeaningOfKey sorts out button
 * presses and sends the rest to the filter, then EntryMeaning weighs the focus and the length
 * limit. The focus is read again there because the filter's handler may have moved it.
 */
#include "ui/key_route.h"

#include "core/utf8.h"
#include "ui/control_rules.h"
#include "ui/text_splice.h"

namespace tarvik {

KeyMeaning MeaningOfKey(const WindowRecord& record, Ctl c, const KeyStroke& key) {
    // No key reaches a control while a handler runs (a message box's loop delivers them).
    if (record.handling() || record.ended()) return KeyMeaning::Swallow;
    const bool focused = record.focus() == c;
    const Kind kind = Spec(c).kind;
    using K = KeyStroke::Kind;
    switch (key.kind) {
        case K::Up:
        case K::Down:
        case K::Left:
        case K::Right:
            // The arrows select the other option of the pair, as a click on it does.
            if (kind == Kind::OptionButton)
                return focused && !key.repeat ? KeyMeaning::SelectOther : KeyMeaning::Swallow;
            if (key.kind == K::Left || key.kind == K::Right) return KeyMeaning::Toolkit;
            return focused ? KeyMeaning::Step : KeyMeaning::Swallow;
        case K::Other:
            return KeyMeaning::Toolkit;
        case K::Character:
            break;
    }
    // A repeated or unfocused press is swallowed instead of falling through to the filter, so
    // holding Space on a button clicks it once.
    if (key.alone && PressesButton(c, key.ch))
        return focused && !key.repeat ? KeyMeaning::Press : KeyMeaning::Swallow;
    return KeyMeaning::Filter;
}

KeyMeaning EntryMeaning(const WindowRecord& record, Ctl c, std::string_view text, int start,
                        int length, std::string_view insert) {
    if (Spec(c).kind != Kind::TextBox || record.focus() != c) return KeyMeaning::Swallow;
    // Backspace only ever shortens the text.
    if (insert == Utf8Encode(kBackspace)) return KeyMeaning::Insert;
    // Only whether a splice comes back counts here; the caller makes the edit itself.
    return SpliceSelection(text, start, length, insert, Spec(c).maxLength, Entry::Typed)
               ? KeyMeaning::Insert
               : KeyMeaning::Refuse;
}

bool UserReaches(const WindowRecord& record, Ctl c) {
    return record.reachable(c) && !IsAbout(c);
}

bool UserCanFocus(const WindowRecord& record, Ctl c) {
    return UserReaches(record, c) && TakesFocus(c);
}

bool PasteGoesInto(const WindowRecord& record, Ctl box) {
    return !record.ended() && !record.handling() && Spec(box).kind == Kind::TextBox &&
           record.focus() == box;
}

}  // namespace tarvik
