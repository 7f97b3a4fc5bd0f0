// PS steps the power: through the transformer ratings of the selected phase (with their
// typical impedances) in the transformer layout, and by steps that grow with the value
// outside a rating ladder and in the compact layout.
#include "core/display_patterns.h"
#include "core/power_ladder.h"
#include "logic/stepping.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {

RatingLadder ChooseLadder(const WindowOps& ops) {
    if (!IsTransformerLayout(ops)) return RatingLadder::None;
    return SelectedPhase(ops) == Phase::Single ? RatingLadder::SinglePhase
                                               : RatingLadder::ThreePhase;
}

}  // namespace

void StepPower(CalcState& s, WindowOps& ops, StepDirection direction) {
    const std::string text = ops.text(Ctl::W);
    if (!IsNumericText(text)) return;  // nothing changes, and the focus stays
    s.Power = CalcValue::FromText(text);
    const std::size_t textLength = TextLength(text);
    const RatingLadder ladder = ChooseLadder(ops);
    const PowerStep step = SpinPower(s.Power, textLength, ladder, direction);
    // Below the lower limit the message comes first; the power is stored once it is closed.
    if (step.outOfRange) ops.messageBox(kOutOfRangeText, Icon::Warning);
    s.Power = step.power;
    if (step.rating) {
        if (step.impedance) s.Impedance = *step.impedance;
        ops.setText(Ctl::Imped, NumberToText(s.Impedance));
    }
    const bool belowOne = s.Power.number() < 1;
    ops.setText(Ctl::W, FormatValue(s.Power, belowOne ? kUpToTenDecimals : kGroupedWhole));
    ops.setFocus(Ctl::W);
    SelectAll(ops, Ctl::W);
}

}  // namespace tarvik
