// AS steps the current to a rounder value above or below; stepping makes the current an
// input again, so both directions first switch to power mode.
#include "core/ladders.h"
#include "logic/stepping.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {

constexpr std::string_view kOutOfRangeTitle = "Out of range";

void SpinCurrent(CalcState& s, WindowOps& ops, bool up) {
    EnterPowerMode(ops);
    const std::size_t la = TextLength(ops.text(Ctl::A));
    const CurrentStep step = up ? CurrentSpinUp(s.Current, la) : CurrentSpinDown(s.Current, la);
    if (step.outOfRange) ops.messageBox(kOutOfRangeText, Icon::Warning, kOutOfRangeTitle);
    s.Current = step.current;
    ops.setText(Ctl::A, FormatValue(s.Current, step.pattern));
    ops.setFocus(Ctl::A);
    SelectAll(ops, Ctl::A);
}

}  // namespace

void SpinCurrentUp(CalcState& s, WindowOps& ops) {
    SpinCurrent(s, ops, true);
}

void SpinCurrentDown(CalcState& s, WindowOps& ops) {
    SpinCurrent(s, ops, false);
}

}  // namespace tarvik
