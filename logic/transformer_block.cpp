#include <cmath>

#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
constexpr double kOverRangeLimit = 9'999'999'999;
constexpr float kPercentBase = 100;
constexpr double kSinglePhaseFactor = 1.5;
constexpr double kMotorContribution = 4;

void OverRangeLatch(CalcState& s, WindowOps& ops, double scaledSecCurrent) {
    if (scaledSecCurrent > kOverRangeLimit && s.OverRangeFlag == 0) {
        s.OverRangeFlag = 1;
        ops.setForeColor(Ctl::A2, kRed);
        ops.setForeColor(Ctl::A2M, kRed);
        ops.messageBox(kOutOfRangeText, Icon::Warning);
    }
    if (scaledSecCurrent < kOverRangeLimit && s.OverRangeFlag == 1) {
        s.OverRangeFlag = 0;
        ops.setForeColor(Ctl::A2, kBlack);
        ops.setForeColor(Ctl::A2M, kBlack);
    }
}

void ShowSecondary(const CalcState& s, WindowOps& ops, const CalcValue& scaledSecCurrent) {
    const std::string_view pattern = CurrentBandPattern(s.SecCurrent.number());
    ops.setCaption(Ctl::A2, FormatValue(s.SecCurrent, pattern));
    ops.setCaption(Ctl::A2M, FormatValue(scaledSecCurrent, pattern));
}
}  // namespace

void TransformerBlock(CalcState& s, WindowOps& ops, RecalcMode mode) {
    const bool transformer = IsTransformerLayout(ops);
    const bool hasSecondary = s.SecVoltage.number() > 0;
    CalcValue scaled;
    if (transformer && hasSecondary) {
        s.PowerFactor = CalcValue::Whole(1);
        ops.setText(Ctl::Factor, "1");
        ops.setEnabled(Ctl::Factor, false);
        ops.setVisible(Ctl::PFS, false);
        s.SecCurrent = Finite((s.Current.number() * s.Voltage.number()) / s.SecVoltage.number());
        scaled = Finite(s.SecCurrent.number() * s.SecCurrentFactor.number());
    } else if (s.SecVoltage.number() == 0) {
        s.SecCurrent = CalcValue::Whole(0);
        scaled = CalcValue::Whole(0);
    } else {
        FaultBlock(s, ops);
        return;
    }

    if (mode == RecalcMode::Power) {
        OverRangeLatch(s, ops, scaled.number());
        ShowSecondary(s, ops, scaled);
    } else {
        ShowSecondary(s, ops, scaled);
        OverRangeLatch(s, ops, scaled.number());
    }
    FaultBlock(s, ops);
}

void FaultBlock(CalcState& s, WindowOps& ops) {
    const double secCurrent = s.SecCurrent.number();
    if (s.Impedance == 0) {
        s.FaultCurrent = 0;
        ops.setCaption(Ctl::Label6, "0");
    } else {
        const double q = kPercentBase / s.Impedance;  // the quotient is a single
        if (ops.isSelected(Ctl::SPh)) {
            s.FaultCurrent = std::floor(
                Finite((kSinglePhaseFactor * secCurrent) * q + kMotorContribution * secCurrent));
        } else if (ops.isSelected(Ctl::TPh)) {
            s.FaultCurrent = std::floor(Finite(secCurrent * q + kMotorContribution * secCurrent));
        }
        const double withoutMotors =
            std::floor(Finite(s.FaultCurrent - kMotorContribution * secCurrent));
        ops.setCaption(Ctl::Label6, NumberToText(withoutMotors));
    }
    ops.setCaption(Ctl::Fault, FormatPattern(s.FaultCurrent, Precision::Double, "General number"));
}

}  // namespace tarvik
