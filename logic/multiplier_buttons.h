// The overload multiplier buttons and the scaled current they drive.
#pragma once

#include "core/calc_state.h"
#include "logic/window_ops.h"

namespace tarvik {

// ScaledCurrent = Current × CurrentFactor, shown in A1 through its size band.
void UpdateScaledCurrent(CalcState& s, WindowOps& ops);

// Click on Command1: next current multiplier, its caption, the scaled current; ends the
// button hint.
void ClickCurrentMultiplier(CalcState& s, WindowOps& ops);
// Click on CommandSC: next secondary-current multiplier and its caption; A2M follows on the
// next tick. Ends the button hint.
void ClickSecondaryMultiplier(CalcState& s, WindowOps& ops);

}  // namespace tarvik
