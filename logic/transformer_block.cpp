#include "core/display_patterns.h"
#include "core/transformer_figures.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
constexpr double kOverRangeLimit = 9'999'999'999;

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
    const DisplayPattern& pattern = CurrentBandPattern(s.SecCurrent.number());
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
        s.SecCurrent =
            SecondaryCurrent(s.Current.number(), s.Voltage.number(), s.SecVoltage.number());
        scaled = ScaledSecondaryCurrent(s.SecCurrent.number(), s.SecCurrentFactor.number());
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
    const FaultFigures figures =
        FaultEstimate(s.SecCurrent.number(), SelectedPhase(ops), s.Impedance);
    s.FaultCurrent = figures.withMotors;
    ops.setCaption(Ctl::Label6, NumberToText(figures.withoutMotors));
    ops.setCaption(Ctl::Fault, FormatPattern(s.FaultCurrent, Precision::Double, kGeneralNumber));
}

}  // namespace tarvik
