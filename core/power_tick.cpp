#include "core/recalc.h"

namespace tarvik {

namespace {
constexpr double kThreePhaseFactor = 1.73;
constexpr double kPowerLimit = 1e12;
constexpr double kCurrentLimit = 100'000'000;
constexpr double kPowerCap = 999'999'999'999;
// The current shown after an out-of-range power when no voltage is left to divide by.
constexpr double kCurrentCap = 99'999'999;
}  // namespace

void PowerTick(CalcState& s, WindowOps& ops) {
    const std::string voltageText = ops.text(Ctl::V);
    if (!IsNumericText(voltageText)) {
        FaultBlock(s, ops);
        return;
    }
    s.Voltage = CalcValue::FromText(voltageText);

    const bool singlePhase = ops.isSelected(Ctl::SPh);
    const bool threePhase = !singlePhase && ops.isSelected(Ctl::TPh);
    if (singlePhase) {
        ops.setCaption(Ctl::Wzor, "P = U * I * PF");
        s.Power = Finite((s.Voltage.number() * s.Current.number()) * s.PowerFactor.number());
    } else if (threePhase) {
        ops.setCaption(Ctl::Wzor, "P = 1.73 * U * I * PF");
        s.Power = Finite(((kThreePhaseFactor * s.Voltage.number()) * s.Current.number()) *
                         s.PowerFactor.number());
    }

    const bool powerOut = s.Power.number() > kPowerLimit;
    const bool currentOut = s.Current.number() > kCurrentLimit;
    if (powerOut || currentOut) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        s.Power = kPowerCap;
        double divisor = s.Voltage.number() * s.PowerFactor.number();
        if (!singlePhase && threePhase)
            divisor = (kThreePhaseFactor * s.Voltage.number()) * s.PowerFactor.number();
        // With no voltage (or power factor) there is no current to derive: the current
        // falls back to its own cap instead of a division by zero.
        s.Current = divisor != 0 ? Finite(kPowerCap / divisor - 1) : kCurrentCap;
        ops.setText(Ctl::A, FormatValue(s.Current, "#,###,###,###"));
        // A's change handling has copied W's old text into Power by now; the capped power
        // is what W must show.
        ops.setText(Ctl::W, FormatPattern(kPowerCap, Precision::Double, "###,###,###,###"));
        EnterCurrentMode(ops);
        ops.setFocus(Ctl::W);
        FaultBlock(s, ops);
        return;
    }

    ops.setText(Ctl::W, FormatValue(s.Power, s.Power.number() < 1 ? "0.##########" : "###,###"));
    TransformerBlock(s, ops, RecalcMode::Power);
}

}  // namespace tarvik
