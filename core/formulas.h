// The phase formulas, the limits and caps that both recalculation modes and the power field
// share, and the display band of the current labels. Pure functions of values.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/number_writing.h"
#include "core/phase.h"

namespace tarvik {

inline constexpr double kThreePhaseFactor = 1.73;
inline constexpr double kPowerLimit = 1e12;  // a power at or above it is out of range
inline constexpr double kCurrentLimit = 100'000'000;
inline constexpr double kPowerCap = 999'999'999'999;
inline constexpr std::int32_t kCurrentCap = 99'999'999;
// The typed fields' own limits: a voltage at or above kVoltageLimit is out of range and held
// at kVoltageCap, a secondary voltage at or above kSecVoltageLimit likewise, and a power
// factor outside kLowestPowerFactor..1 is refused.
inline constexpr double kVoltageLimit = 1'000'000;
inline constexpr std::int32_t kVoltageCap = 999'999;
inline constexpr double kSecVoltageLimit = 610'000;
inline constexpr double kLowestPowerFactor = 0.01;

// Power from voltage, current and power factor, the products taken in the order
// ((1.73 × U) × I) × PF for three phases and (U × I) × PF for one.
[[nodiscard]] double PhasePower(Phase phase, double voltage, double current, double factor);
// What a power is divided by to give the current: (1.73 × U) × PF, or U × PF.
[[nodiscard]] double PhaseDivisor(Phase phase, double voltage, double factor);

// Holds a result within the largest readable number of its sign (an overflow included) and
// turns a nan into 0, so that no display shows inf, nan or a number whose text does not
// read back.
[[nodiscard]] double Readable(double v);
// True when Readable leaves `v` as it is.
[[nodiscard]] bool IsReadable(double v);

// The display band shared by the current, scaled current and secondary current labels:
// kUpToTenDecimals below 1, kTwoDecimals below 100, kGroupedWhole from 100.
[[nodiscard]] const DisplayPattern& CurrentBandPattern(double v);

}  // namespace tarvik
