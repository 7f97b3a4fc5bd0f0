// The transformer layout's figures: the secondary current, its overload scaling and the
// short-circuit current at the transformer terminals with and without the motor share. Pure
// functions of values; every result is held within the largest readable number.
#pragma once

#include "core/phase.h"

namespace tarvik {

// A single-phase fault at a centre-tapped transformer is taken as 1.5 times the three-phase
// figure; motors running on the secondary feed back 4 times the secondary current.
inline constexpr double kSinglePhaseFaultFactor = 1.5;
inline constexpr double kMotorContribution = 4;

// The current on the secondary side: primary current × primary voltage / secondary voltage.
[[nodiscard]] double SecondaryCurrent(double current, double voltage, double secVoltage);
// The secondary current times its multiplier (1.25, ...): the overload current.
[[nodiscard]] double ScaledSecondaryCurrent(double secCurrent, double factor);

struct FaultFigures {
    double withMotors;
    double withoutMotors;
};
// The whole-number short-circuit current with and without the motor share, from the
// secondary current, the phase and the transformer impedance in percent. An impedance of 0
// gives no estimate: both figures are 0.
[[nodiscard]] FaultFigures FaultEstimate(double secCurrent, Phase phase, float impedance);

}  // namespace tarvik
