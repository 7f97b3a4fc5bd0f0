// PFS steps the power factor in hundredths; ImpSpin steps the transformer impedance on its
// grid. Both write the field back and leave it focused with a selection.
#include "core/factor_impedance_ladders.h"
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

}  // namespace

void StepPowerFactor(CalcState& s, WindowOps& ops, StepDirection direction) {
    if (direction == StepDirection::Down) {
        s.PowerFactor = SpinPowerFactor(s.PowerFactor, direction);
        ShowPowerFactor(s, ops);
        return;
    }
    const bool atTop = !(s.PowerFactor.number() < 1);
    s.PowerFactor = SpinPowerFactor(s.PowerFactor, direction);
    if (!atTop) {
        ShowPowerFactor(s, ops);
        return;
    }
    // At the top the factor stays the whole number 1, with its one character selected.
    ops.setText(Ctl::Factor, "1");
    ops.setFocus(Ctl::Factor);
    ops.setSelection(Ctl::Factor, 0, 1);
}

void StepImpedance(CalcState& s, WindowOps& ops, StepDirection direction) {
    const std::optional<double> typed = TextToNumber(ops.text(Ctl::Imped));
    if (!typed) return;  // not numeric: nothing happens
    const float z = ToSingle(*typed);
    s.Impedance = SpinImpedance(z, direction);
    ops.setText(Ctl::Imped, NumberToText(s.Impedance));
    ops.setFocus(Ctl::Imped);
    // Replaces the selection from the third character that Imped's focus handling makes
    // below 1.
    SelectAll(ops, Ctl::Imped);
}

}  // namespace tarvik
