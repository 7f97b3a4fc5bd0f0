// The spin buttons and arrow keys that step each input through its ladder of standard
// values, and the phase options that convert the voltages between line-to-line and
// line-to-neutral values.
#pragma once

#include "core/calc_state.h"
#include "logic/window_ops.h"

namespace tarvik {

// VS (system voltage) and V2S (secondary voltage).
void SpinVoltageUp(CalcState& s, WindowOps& ops);
void SpinVoltageDown(CalcState& s, WindowOps& ops);
void SpinSecVoltageUp(CalcState& s, WindowOps& ops);
void SpinSecVoltageDown(CalcState& s, WindowOps& ops);

// Clicks of the phase options SPh ("1 - Phase") and TPh ("3 - Phase").
void ClickSinglePhase(CalcState& s, WindowOps& ops);
void ClickThreePhase(CalcState& s, WindowOps& ops);

// AS (current).
void SpinCurrentUp(CalcState& s, WindowOps& ops);
void SpinCurrentDown(CalcState& s, WindowOps& ops);

// PS (power; transformer ratings in the transformer layout).
void SpinPowerUp(CalcState& s, WindowOps& ops);
void SpinPowerDown(CalcState& s, WindowOps& ops);

// PFS (power factor) and ImpSpin (transformer impedance).
void SpinPowerFactorUp(CalcState& s, WindowOps& ops);
void SpinPowerFactorDown(CalcState& s, WindowOps& ops);
void SpinImpedanceUp(CalcState& s, WindowOps& ops);
void SpinImpedanceDown(CalcState& s, WindowOps& ops);

}  // namespace tarvik
