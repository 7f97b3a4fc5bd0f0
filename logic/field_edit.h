// What the six input fields do while the user edits them: the window-wide key filter, the
// focus handling, and the change handling that stores, replaces or caps each field's text.
#pragma once

#include "core/calc_state.h"
#include "logic/window_ops.h"

namespace tarvik {

// The key filter sees every typed character first. Digits, "." and backspace pass; anything
// else is refused with a beep.
bool FilterKey(WindowOps& ops, char32_t ch);

void FieldGotFocus(CalcState& s, WindowOps& ops, Ctl field);
void FieldLostFocus(CalcState& s, WindowOps& ops, Ctl field);
void FieldChanged(CalcState& s, WindowOps& ops, Ctl field);

}  // namespace tarvik
