// Small window steps that many handlers share: centring a window, selecting a field's text,
// the layout test and the out-of-range message text.
#pragma once

#include <string_view>

#include "core/phase.h"
#include "logic/layout.h"
#include "logic/window_ops.h"

namespace tarvik {

// Places a window in the middle of the screen; a window larger than the screen overlaps
// both edges equally.
void CentreOnScreen(WindowOps& ops, Form form);

// Selects the whole text of a text box (start 0, its length in characters).
void SelectAll(WindowOps& ops, Ctl box);

// The layout test every handler uses.
inline bool IsTransformerLayout(const WindowOps& ops) {
    return IsTransformerWidth(ops.width(Form::Tarvik));
}

// The selected phase option. SPh and TPh are one exclusive pair: asking SPh settles both.
inline Phase SelectedPhase(const WindowOps& ops) {
    return ops.isSelected(Ctl::SPh) ? Phase::Single : Phase::Three;
}

// The out-of-range message shared by the recalculation, stepping and edit handlers.
inline constexpr std::string_view kOutOfRangeText = "Sorry you are out of this calculator range";

}  // namespace tarvik
