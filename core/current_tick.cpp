/*
 * Recomputes the current from power, voltage and power factor and shows it in A. The zero test on
 * entry uses the stored voltage; voltage and power are then re-read from their fields, so the
 * divisor is tested again. A current past the limit is capped and the power worked back from it
 * before the transformer block runs.
 */
#include "core/recalc.h"

namespace tarvik {

namespace {
constexpr double kThreePhaseFactor = 1.73;
constexpr double kCurrentLimit = 100'000'000;
constexpr std::int32_t kCurrentCap = 99'999'999;
}  // namespace

void CurrentTick(CalcState& s, WindowOps& ops) {
    if (s.Voltage.number() * s.PowerFactor.number() == 0) {
        FaultBlock(s, ops);
        return;
    }
    const std::string voltageText = ops.text(Ctl::V);
    // Text that is not numeric keeps the stored voltage; the power below is converted without that
    // test.
    if (IsNumericText(voltageText)) s.Voltage = CalcValue::FromText(voltageText);
    s.Power = CalcValue::FromText(ops.text(Ctl::W));

    const bool singlePhase = ops.isSelected(Ctl::SPh);
    const bool threePhase = !singlePhase && ops.isSelected(Ctl::TPh);
    const double voltage = s.Voltage.number();
    const double factor = s.PowerFactor.number();
    // With neither phase selected this takes the three-phase form, but no new current is computed
    // and the stored one is shown again.
    const double divisor = singlePhase ? voltage * factor : (kThreePhaseFactor * voltage) * factor;
    // A voltage re-read as 0 leaves nothing to divide by: the tick then does what its entry
    // test does for a zero voltage and only refreshes the fault estimate.
    if ((singlePhase || threePhase) && divisor == 0) {
        FaultBlock(s, ops);
        return;
    }
    if (singlePhase) {
        ops.setCaption(Ctl::Wzor, "I = P / (U * PF)");
        s.Current = Finite(s.Power.number() / divisor);
    } else if (threePhase) {
        ops.setCaption(Ctl::Wzor, "I = P / (1.73 * U * PF)");
        s.Current = Finite(s.Power.number() / divisor);
    }

    if (s.Current.number() > kCurrentLimit) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        s.Current = kCurrentCap;
        const double current = s.Current.number();
        const double v = s.Voltage.number();
        const double pf = s.PowerFactor.number();
        // Taking 1 off keeps the recomputed current under the cap: 240 V at factor 1 gives
        // 23,999,999,759, which divides back to about 99,999,998.996.
        s.Power =
            singlePhase ? (v * current) * pf - 1 : ((kThreePhaseFactor * v) * current) * pf - 1;
        ops.setText(Ctl::W, FormatValue(s.Power, "###,###,###,###"));
        ops.setText(Ctl::A, FormatValue(s.Current, "###,###,###"));
        EnterPowerMode(ops);
        ops.setFocus(Ctl::A);
    }

    ops.setText(Ctl::A, FormatValue(s.Current, CurrentBandPattern(s.Current.number())));
    TransformerBlock(s, ops, RecalcMode::Current);
}

}  // namespace tarvik
