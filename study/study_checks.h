// What a study may hold, value by value: the rules a study read from a file is checked by, and
// the cleaning that makes every study taken from the windows one those rules accept. Each rule
// answers a short fragment ("longer than 80 characters"); the reader puts the member's name
// before it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "logic/panels_layout.h"

namespace tarvik {

// The main window's fields a study keeps: V, V2, W and Imped.
enum class MainField : std::uint8_t { PrimaryVolts, SecondaryVolts, Rating, Impedance };

// Why `text` cannot be the text of `field`: a text the main window would not read as a number
// ("not a number (\"abc\")", "negative (\"-13800\")", "not UTF-8 text"), or one its field does
// not take ("out of range (\"12345\")"). Empty is fine: the field shows no number.
Result<void> CheckMainText(MainField field, std::string_view text);

// Why `text` cannot be kept as one line of at most `longest` characters: not UTF-8, a control
// character, too long.
Result<void> CheckLine(std::string_view text, std::size_t longest);
// Why `text` cannot be the text of the panels window's box `box`: not UTF-8, longer than the
// box takes. A control character is kept: a paste puts tabs and line breaks into a box, and
// the study gives back what the box held.
Result<void> CheckPanelText(PanelField box, std::string_view text);

// Why `item` is not an item of the combo box `combo` ("unknown size \"7 AWG\"").
Result<void> CheckItem(PanelField combo, std::string_view item);

// The text of a text box as a study keeps it: bytes that are not UTF-8 (which no window gives)
// are dropped, and it is cut to the box's length.
[[nodiscard]] std::string KeptPanelText(PanelField box, std::string_view text);

// `text` for a problem fragment: in quotes, at most 24 characters (then "..."), control
// characters and bytes that are not UTF-8 shown as "?".
[[nodiscard]] std::string QuotedForProblem(std::string_view text);

// Whether `text` is UTF-8 throughout (no overlong forms, surrogates or code points past
// U+10FFFF).
[[nodiscard]] bool IsUtf8(std::string_view text);

}  // namespace tarvik
