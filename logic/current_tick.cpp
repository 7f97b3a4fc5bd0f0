#include "core/display_patterns.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

void CurrentTick(CalcState& s, WindowOps& ops) {
    if (s.Voltage.number() * s.PowerFactor.number() == 0) {
        FaultBlock(s, ops);
        return;
    }
    const std::string voltageText = ops.text(Ctl::V);
    if (IsNumericText(voltageText)) s.Voltage = CalcValue::FromText(voltageText);
    s.Power = CalcValue::FromText(ops.text(Ctl::W));

    const Phase phase = SelectedPhase(ops);
    const double divisor = PhaseDivisor(phase, s.Voltage.number(), s.PowerFactor.number());
    // A voltage re-read as 0 leaves nothing to divide by: the tick then does what its entry
    // test does for a zero voltage and only refreshes the fault estimate.
    if (divisor == 0) {
        FaultBlock(s, ops);
        return;
    }
    ops.setCaption(Ctl::Wzor,
                   phase == Phase::Three ? "I = P / (1.73 * U * PF)" : "I = P / (U * PF)");
    s.Current = Readable(s.Power.number() / divisor);

    if (s.Current.number() > kCurrentLimit) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        s.Current = kCurrentCap;
        s.Power =
            PhasePower(phase, s.Voltage.number(), s.Current.number(), s.PowerFactor.number()) - 1;
        ops.setText(Ctl::W, FormatValue(s.Power, kGroupedWhole));
        ops.setText(Ctl::A, FormatValue(s.Current, kGroupedWhole));
        EnterMode(ops, RecalcMode::Power);
        ops.setFocus(Ctl::A);
    }

    ops.setText(Ctl::A, FormatValue(s.Current, CurrentBandPattern(s.Current.number())));
    TransformerBlock(s, ops, RecalcMode::Current);
}

}  // namespace tarvik
