// The two recalculation ticks and the blocks that end every tick.
#pragma once

#include <cstdint>

#include "core/calc_state.h"
#include "core/window_ops.h"

namespace tarvik {

enum class RecalcMode { Power, Current };

// Limits and caps shared by both ticks and the power field.
inline constexpr double kThreePhaseFactor = 1.73;
inline constexpr double kPowerLimit = 1e12;  // a power at or above it is out of range
inline constexpr double kCurrentLimit = 100'000'000;
inline constexpr double kPowerCap = 999'999'999'999;
inline constexpr std::int32_t kCurrentCap = 99'999'999;

// Power from voltage, current and power factor, the products taken in the order
// ((1.73 × U) × I) × PF for three phases and (U × I) × PF for one.
double PhasePower(bool threePhase, double voltage, double current, double factor);
// What a power is divided by to give the current: (1.73 × U) × PF, or U × PF.
double PhaseDivisor(bool threePhase, double voltage, double factor);

// One tick of Timer1: power from voltage, current, power factor and phase.
void PowerTick(CalcState& s, WindowOps& ops);
// One tick of Timer2: current from power, voltage, power factor and phase.
void CurrentTick(CalcState& s, WindowOps& ops);

// Secondary current, scaled secondary current and the over-range latch; goes on with the
// fault block.
void TransformerBlock(CalcState& s, WindowOps& ops, RecalcMode mode);
// Short-circuit current at the transformer terminals, with and without the motor share.
void FaultBlock(CalcState& s, WindowOps& ops);

// Switches between the recalculation modes in the program's order of the two timer writes.
void EnterPowerMode(WindowOps& ops);    // Timer2 off, then Timer1 on
void EnterCurrentMode(WindowOps& ops);  // Timer1 off, then Timer2 on

// Clamps an overflowed result to the largest readable number of its sign and a nan to 0, so
// that no display ever shows inf or nan.
double Finite(double v);

// The display band shared by the current, scaled current and secondary current labels:
// "0.##########" below 1, "##.00" below 100, "###,###" from 100.
std::string_view CurrentBandPattern(double v);

}  // namespace tarvik
