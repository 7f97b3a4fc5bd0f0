// Small window steps that many handlers share: centring a window, selecting a field's text,
// the layout test, the recalculation mode switches and the out-of-range message text.
#pragma once

#include <string_view>

#include "logic/window_ops.h"

namespace tarvik {

// Places a window in the middle of the screen; a window larger than the screen overlaps
// both edges equally.
void CentreOnScreen(WindowOps& ops, Form form);

// Selects the whole text of a text box (start 0, its length in characters).
void SelectAll(WindowOps& ops, Ctl box);

// The layout test every handler uses: the transformer layout is the wide window.
inline constexpr int kLayoutThreshold = 6500;
inline bool IsTransformerLayout(const WindowOps& ops) {
    return ops.width(Form::Tarvik) > kLayoutThreshold;
}

// Switches between the recalculation modes in the program's order of the two timer writes.
void EnterPowerMode(WindowOps& ops);    // Timer2 off, then Timer1 on
void EnterCurrentMode(WindowOps& ops);  // Timer1 off, then Timer2 on

// The out-of-range message shared by the recalculation, stepping and edit handlers.
inline constexpr std::string_view kOutOfRangeText = "Sorry you are out of this calculator range";

}  // namespace tarvik
