// The calculator's record of values, shared by every handler of the main window.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/calc_value.h"

namespace tarvik {

struct CalcState {
    CalcValue Power;
    CalcValue Current;
    CalcValue ScaledCurrent;
    CalcValue Voltage;
    CalcValue SecCurrent;
    CalcValue SecVoltage;
    double FaultCurrent = 0;
    CalcValue SecCurrentFactor;
    CalcValue CurrentFactor;
    float HintLatch = 0;
    std::int16_t OverRangeFlag = 0;
    CalcValue PowerFactor;
    float Impedance = 0;
};

// Every member the same, bit for bit (CalcValue::identical; plain numbers likewise).
inline bool Identical(const CalcState& a, const CalcState& b) {
    const auto same = [](const auto& x, const auto& y) {
        return std::memcmp(&x, &y, sizeof x) == 0;
    };
    return a.Power.identical(b.Power) && a.Current.identical(b.Current) &&
           a.ScaledCurrent.identical(b.ScaledCurrent) && a.Voltage.identical(b.Voltage) &&
           a.SecCurrent.identical(b.SecCurrent) && a.SecVoltage.identical(b.SecVoltage) &&
           same(a.FaultCurrent, b.FaultCurrent) &&
           a.SecCurrentFactor.identical(b.SecCurrentFactor) &&
           a.CurrentFactor.identical(b.CurrentFactor) && same(a.HintLatch, b.HintLatch) &&
           a.OverRangeFlag == b.OverRangeFlag && a.PowerFactor.identical(b.PowerFactor) &&
           same(a.Impedance, b.Impedance);
}

}  // namespace tarvik
