#include "core/transformer_figures.h"

#include <algorithm>
#include <cmath>

#include "core/formulas.h"

namespace tarvik {

namespace {
constexpr float kPercentBase = 100;
}  // namespace

double SecondaryCurrent(double current, double voltage, double secVoltage) {
    return Readable((current * voltage) / secVoltage);
}

double ScaledSecondaryCurrent(double secCurrent, double factor) {
    return Readable(secCurrent * factor);
}

// q = 100 / the impedance, worked in single precision. The figure without motors is the
// rounded-down fault current less the motor share; as that rounding can take it just under 0
// when the share without motors is below 1 A, a share that is not negative never gives a
// negative figure. A fault current beyond the largest readable number is held there, and the
// figure without motors is then the share itself, held likewise, never the difference of two
// held numbers.
FaultFigures FaultEstimate(double secCurrent, Phase phase, float impedance) {
    if (impedance == 0) return {0, 0};
    const double q = kPercentBase / impedance;
    const double phaseFactor = phase == Phase::Single ? kSinglePhaseFaultFactor : 1.0;
    const double share = (phaseFactor * secCurrent) * q;
    const double motors = kMotorContribution * secCurrent;
    const double withMotors = share + motors;
    if (IsReadable(withMotors)) {
        const double fault = std::floor(withMotors);
        const double without = std::floor(Readable(fault - motors));
        return {fault, share >= 0 ? std::max(without, 0.0) : without};
    }
    // Factored, so that a share and a motor share that overflow with opposite signs still
    // give the sign of their sum.
    return {std::floor(Readable(secCurrent * (phaseFactor * q + kMotorContribution))),
            std::floor(Readable(share))};
}

}  // namespace tarvik
