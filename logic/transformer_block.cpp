#include <algorithm>
#include <cmath>

#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
constexpr double kOverRangeLimit = 9'999'999'999;
constexpr float kPercentBase = 100;
constexpr double kSinglePhaseFactor = 1.5;
constexpr double kMotorContribution = 4;

struct FaultFigures {
    double withMotors;
    double withoutMotors;
};

// The whole-number short-circuit current with and without the motor share, from the
// secondary current, the phase factor (1.5 single-phase, 1 three-phase) and q = 100 / the
// impedance. The figure without motors is the rounded-down fault current less the motor
// share; as that rounding can take it just under 0 when the share without motors is below
// 1 A, a share that is not negative never gives a negative figure. A fault current beyond the
// largest readable number is held there, and the figure without motors is then the share
// itself, held likewise, never the difference of two held numbers.
FaultFigures FaultEstimate(double secCurrent, double phaseFactor, double q) {
    const double share = (phaseFactor * secCurrent) * q;
    const double motors = kMotorContribution * secCurrent;
    const double withMotors = share + motors;
    if (IsReadable(withMotors)) {
        const double fault = std::floor(withMotors);
        const double without = std::floor(Readable(fault - motors));
        return {fault, share >= 0 ? std::max(without, 0.0) : without};
    }
    // Factored, so that a share and a motor share that overflow with opposite signs still
    // give the sign of their sum.
    return {std::floor(Readable(secCurrent * (phaseFactor * q + kMotorContribution))),
            std::floor(Readable(share))};
}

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
        s.SecCurrent = Readable((s.Current.number() * s.Voltage.number()) / s.SecVoltage.number());
        scaled = Readable(s.SecCurrent.number() * s.SecCurrentFactor.number());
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
    if (s.Impedance == 0) {
        s.FaultCurrent = 0;
        ops.setCaption(Ctl::Label6, "0");
    } else {
        const double q = kPercentBase / s.Impedance;  // the quotient is a single
        // SPh and TPh are one exclusive pair: asking SPh settles both.
        const double phaseFactor = ops.isSelected(Ctl::SPh) ? kSinglePhaseFactor : 1.0;
        const FaultFigures figures = FaultEstimate(s.SecCurrent.number(), phaseFactor, q);
        s.FaultCurrent = figures.withMotors;
        ops.setCaption(Ctl::Label6, NumberToText(figures.withoutMotors));
    }
    ops.setCaption(Ctl::Fault, FormatPattern(s.FaultCurrent, Precision::Double, "General number"));
}

}  // namespace tarvik
