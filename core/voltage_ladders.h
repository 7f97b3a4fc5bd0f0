// The standard supply voltages that VS (system voltage) and V2S (secondary voltage) step
// through, and the line-to-line / line-to-neutral pairs that the phase options convert
// between. Pure functions of a value.
//
// Every result is finite: a step whose arithmetic would overflow leaves the value as it was.
#pragma once

#include <cstdint>

#include "core/calc_value.h"
#include "core/phase.h"

namespace tarvik {

// The field a voltage ladder serves: the system voltage (VS) or the secondary voltage (V2S).
enum class VoltageField : std::uint8_t { System, Secondary };

// One step of a voltage. A ladder row that fires gives a whole number; the low rows add or
// subtract whole steps in the value's own kind.
[[nodiscard]] CalcValue SpinVoltage(const CalcValue& v, Phase phase, VoltageField field,
                                    StepDirection direction);

// Line-to-line and line-to-neutral pairs (208/120, 480/277, ..., 27600/15935): the paired
// value when `v` equals one of the other column, else `v` unchanged.
[[nodiscard]] CalcValue ToSinglePhase(const CalcValue& v);
[[nodiscard]] CalcValue ToThreePhase(const CalcValue& v);

// Typical transformer impedances (%) that the phase options swap.
inline constexpr float kThreePhaseImpedance = 2.0F;
inline constexpr float kSinglePhaseImpedance = 1.6F;

}  // namespace tarvik
