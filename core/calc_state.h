// The calculator's record of values, shared by every handler of the main window.
#pragma once

#include <cstdint>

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

}  // namespace tarvik
