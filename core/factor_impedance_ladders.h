// The steps of PFS (power factor, in hundredths) and of ImpSpin (transformer impedance, on a
// grid of tenths, halves and quarters). Pure functions of the value.
#pragma once

#include "core/calc_value.h"
#include "core/phase.h"

namespace tarvik {

// Power factor in hundredths: a single, or the whole number 0 (down from 0.01 or less) or
// 1 (up from 1 or more).
[[nodiscard]] CalcValue SpinPowerFactor(const CalcValue& pf, StepDirection direction);

// Impedance grid: up by 0.1 below 2 and by 0.5 up to 20, then back to 0.1; down by 0.25 to
// 2.25, then by 0.1 to 0.1, then back to 20.
[[nodiscard]] float SpinImpedance(float z, StepDirection direction);

}  // namespace tarvik
