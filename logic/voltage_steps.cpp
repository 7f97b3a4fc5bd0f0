// VS and V2S step the system and the secondary voltage through the standard supply voltages
// of the selected phase; SPh and TPh convert both voltages between line-to-line and
// line-to-neutral values and swap the typical transformer impedance.
#include "core/display_patterns.h"
#include "core/voltage_ladders.h"
#include "logic/stepping.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {

// Steps `value` (Voltage or SecVoltage), writes it into `box` and selects the whole text.
// Writing the text runs the box's change handling, which stores the text back into `value`.
void StepVoltageField(CalcValue& value, Ctl box, VoltageField field, StepDirection direction,
                      WindowOps& ops) {
    value = SpinVoltage(value, SelectedPhase(ops), field, direction);
    ops.setText(box, FormatValue(value, kGroupedWhole));
    ops.setFocus(box);
    SelectAll(ops, box);
}

// Both voltages to the column of `phase` in the phase pairs, the typical impedance `from` to
// `to` (only when it is exactly the other phase's typical value), then the texts and the focus.
void SwitchPhase(CalcState& s, WindowOps& ops, Phase phase) {
    const bool toSinglePhase = phase == Phase::Single;
    const auto convert = toSinglePhase ? ToSinglePhase : ToThreePhase;
    s.Voltage = convert(s.Voltage);
    s.SecVoltage = convert(s.SecVoltage);
    const float from = toSinglePhase ? kThreePhaseImpedance : kSinglePhaseImpedance;
    const float to = toSinglePhase ? kSinglePhaseImpedance : kThreePhaseImpedance;
    if (s.Impedance == from) {
        s.Impedance = to;
        ops.setText(Ctl::Imped, NumberToText(s.Impedance));
    }
    // No display pattern here: a converted 2400 is written as "2400".
    ops.setText(Ctl::V, s.Voltage.textForm());
    ops.setText(Ctl::V2, s.SecVoltage.textForm());
    ops.setFocus(toSinglePhase ? Ctl::SPh : Ctl::TPh);
}

}  // namespace

void StepVoltage(CalcState& s, WindowOps& ops, StepDirection direction) {
    StepVoltageField(s.Voltage, Ctl::V, VoltageField::System, direction, ops);
}

void StepSecVoltage(CalcState& s, WindowOps& ops, StepDirection direction) {
    StepVoltageField(s.SecVoltage, Ctl::V2, VoltageField::Secondary, direction, ops);
}

void ClickSinglePhase(CalcState& s, WindowOps& ops) {
    SwitchPhase(s, ops, Phase::Single);
}

void ClickThreePhase(CalcState& s, WindowOps& ops) {
    SwitchPhase(s, ops, Phase::Three);
}

}  // namespace tarvik
