// The calculator's record of values, shared by every handler of the main window.
#pragma once

#include <cstdint>

#include "core/calc_value.h"
#include "core/window_ops.h"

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

// Places a window in the middle of the screen; a window larger than the screen overlaps
// both edges equally.
void CentreOnScreen(WindowOps& ops, Form form);

// Selects the whole text of a text box (start 0, its length in characters).
void SelectAll(WindowOps& ops, Ctl box);

// The layout test every handler uses: the transformer layout is the wide window.
inline constexpr int kLayoutThreshold = 6500;
inline bool IsTransformerLayout(const WindowOps& ops) {
    return ops.width(Form::Tarvik) > kLayoutThreshold;
}

// The out-of-range message shared by the recalculation, stepping and edit handlers.
inline constexpr std::string_view kOutOfRangeText = "Sorry you are out of this calculator range";

}  // namespace tarvik
