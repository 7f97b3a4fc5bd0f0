#include "core/display_patterns.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

void PowerTick(CalcState& s, WindowOps& ops) {
    const std::string voltageText = ops.text(Ctl::V);
    if (!IsNumericText(voltageText)) {
        FaultBlock(s, ops);
        return;
    }
    s.Voltage = CalcValue::FromText(voltageText);

    const Phase phase = SelectedPhase(ops);
    ops.setCaption(Ctl::Wzor, phase == Phase::Three ? "P = 1.73 * U * I * PF" : "P = U * I * PF");
    s.Power =
        Readable(PhasePower(phase, s.Voltage.number(), s.Current.number(), s.PowerFactor.number()));

    const bool powerOut = s.Power.number() > kPowerLimit;
    const bool currentOut = s.Current.number() > kCurrentLimit;
    if (powerOut || currentOut) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        s.Power = kPowerCap;
        const double divisor = PhaseDivisor(phase, s.Voltage.number(), s.PowerFactor.number());
        // With no voltage (or power factor) there is no current to derive: the current
        // falls back to its own cap instead of a division by zero.
        s.Current = divisor != 0 ? CalcValue(Readable(kPowerCap / divisor - 1)) : kCurrentCap;
        ops.setText(Ctl::A, FormatValue(s.Current, kGroupedWhole));
        // A's change handling has copied W's old text into Power by now; the capped power
        // is what W must show.
        ops.setText(Ctl::W, FormatPattern(kPowerCap, Precision::Double, kGroupedWhole));
        EnterMode(ops, RecalcMode::Current);
        ops.setFocus(Ctl::W);
        FaultBlock(s, ops);
        return;
    }

    ops.setText(Ctl::W,
                FormatValue(s.Power, s.Power.number() < 1 ? kUpToTenDecimals : kGroupedWhole));
    TransformerBlock(s, ops, RecalcMode::Power);
}

}  // namespace tarvik
