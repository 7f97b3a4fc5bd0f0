// PFS steps the power factor in hundredths; ImpSpin steps the transformer impedance on its
// grid. Both write the field back and leave it focused with a selection.
#include "core/ladders.h"
#include "logic/stepping.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {

// Writes the factor; its change handling stores the text (and answers a 0 with the range
// message). The two digits after "0." are selected; after "1" the start of 2 leaves the caret
// at the end.
void ShowPowerFactor(CalcState& s, WindowOps& ops) {
    ops.setText(Ctl::Factor, s.PowerFactor.textForm());
    ops.setFocus(Ctl::Factor);
    ops.setSelection(Ctl::Factor, 2, 2);
}

void SpinImpedance(CalcState& s, WindowOps& ops, bool up) {
    const std::optional<double> typed = TextToNumber(ops.text(Ctl::Imped));
    if (!typed) return;  // not numeric: nothing happens
    const float z = ToSingle(*typed);
    s.Impedance = up ? ImpedanceStepUp(z) : ImpedanceStepDown(z);
    ops.setText(Ctl::Imped, NumberToText(s.Impedance));
    ops.setFocus(Ctl::Imped);
    // Replaces the selection from the third character that Imped's focus handling makes
    // below 1.
    SelectAll(ops, Ctl::Imped);
}

}  // namespace

void SpinPowerFactorUp(CalcState& s, WindowOps& ops) {
    const bool atTop = !(s.PowerFactor.number() < 1);
    s.PowerFactor = PowerFactorStepUp(s.PowerFactor);
    if (!atTop) {
        ShowPowerFactor(s, ops);
        return;
    }
    // At the top the factor stays the whole number 1, with its one character selected.
    ops.setText(Ctl::Factor, "1");
    ops.setFocus(Ctl::Factor);
    ops.setSelection(Ctl::Factor, 0, 1);
}

void SpinPowerFactorDown(CalcState& s, WindowOps& ops) {
    s.PowerFactor = PowerFactorStepDown(s.PowerFactor);
    ShowPowerFactor(s, ops);
}

void SpinImpedanceUp(CalcState& s, WindowOps& ops) {
    SpinImpedance(s, ops, true);
}

void SpinImpedanceDown(CalcState& s, WindowOps& ops) {
    SpinImpedance(s, ops, false);
}

}  // namespace tarvik
