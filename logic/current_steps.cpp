// AS steps the current to a rounder value above or below; stepping makes the current an
// input again, so both directions first switch to power mode.
#include "core/current_ladder.h"
#include "logic/stepping.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {

constexpr std::string_view kOutOfRangeTitle = "Out of range";

}  // namespace

void StepCurrent(CalcState& s, WindowOps& ops, StepDirection direction) {
    EnterMode(ops, RecalcMode::Power);
    const std::size_t textLength = TextLength(ops.text(Ctl::A));
    const CurrentStep step = SpinCurrent(s.Current, textLength, direction);
    if (step.outOfRange) ops.messageBox(kOutOfRangeText, Icon::Warning, kOutOfRangeTitle);
    s.Current = step.current;
    ops.setText(Ctl::A, FormatValue(s.Current, step.pattern));
    ops.setFocus(Ctl::A);
    SelectAll(ops, Ctl::A);
}

}  // namespace tarvik
