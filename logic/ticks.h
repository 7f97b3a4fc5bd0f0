// The two recalculation ticks and the blocks that end every tick.
//
// No ticks.cpp: power_tick.cpp and current_tick.cpp hold the two ticks, transformer_block.cpp
// the transformer and fault blocks.
#pragma once

#include "core/calc_state.h"
#include "core/formulas.h"
#include "logic/recalc_mode.h"
#include "logic/window_ops.h"

namespace tarvik {

// One tick of Timer1: power from voltage, current, power factor and phase.
void PowerTick(CalcState& s, WindowOps& ops);
// One tick of Timer2: current from power, voltage, power factor and phase.
void CurrentTick(CalcState& s, WindowOps& ops);

// Secondary current, scaled secondary current and the over-range latch; goes on with the
// fault block.
void TransformerBlock(CalcState& s, WindowOps& ops, RecalcMode mode);
// Short-circuit current at the transformer terminals, with and without the motor share.
void FaultBlock(CalcState& s, WindowOps& ops);

}  // namespace tarvik
