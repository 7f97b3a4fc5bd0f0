// The spin buttons and arrow keys that step each input through its ladder of standard
// values, and the phase options that convert the voltages between line-to-line and
// line-to-neutral values.
//
// No stepping.cpp: each input's steps have a source file of their own, voltage_steps.cpp
// (with the phase options), current_steps.cpp, power_steps.cpp and
// factor_impedance_steps.cpp.
#pragma once

#include "core/calc_state.h"
#include "core/phase.h"
#include "logic/window_ops.h"

namespace tarvik {

// VS (system voltage) and V2S (secondary voltage).
void StepVoltage(CalcState& s, WindowOps& ops, StepDirection direction);
void StepSecVoltage(CalcState& s, WindowOps& ops, StepDirection direction);

// Clicks of the phase options SPh ("1 - Phase") and TPh ("3 - Phase").
void ClickSinglePhase(CalcState& s, WindowOps& ops);
void ClickThreePhase(CalcState& s, WindowOps& ops);

// AS (current).
void StepCurrent(CalcState& s, WindowOps& ops, StepDirection direction);

// PS (power; transformer ratings in the transformer layout).
void StepPower(CalcState& s, WindowOps& ops, StepDirection direction);

// PFS (power factor) and ImpSpin (transformer impedance).
void StepPowerFactor(CalcState& s, WindowOps& ops, StepDirection direction);
void StepImpedance(CalcState& s, WindowOps& ops, StepDirection direction);

}  // namespace tarvik
