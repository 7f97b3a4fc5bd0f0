/*
 * Combines a conductor's tabled resistance and reactance into one impedance, which the second
 * function turns into the volts lost over a run.
 */
#include "core/voltage_drop.h"

#include <cmath>

#include "core/point_to_point.h"

namespace tarvik {

std::optional<double> EffectiveImpedance(std::size_t sizeIndex, Metal metal, Raceway raceway,
                                         double powerFactor) {
    // Written as a negation so that a NaN power factor is refused too.
    if (sizeIndex >= kImpedanceRows.size() || !(powerFactor > 0 && powerFactor <= 1))
        return std::nullopt;
    const ImpedanceRow& row = kImpedanceRows[sizeIndex];
    // The table's columns run PVC, aluminium, steel.
    const std::size_t conduit = raceway == Raceway::PVC ? 0 : raceway == Raceway::Aluminum ? 1 : 2;
    const double r = (metal == Metal::Copper ? row.copper : row.aluminum)[conduit];
    if (r <= 0) return std::nullopt;
    const double x = raceway == Raceway::Steel ? row.reactanceSteel : row.reactanceNonMagnetic;
    // At a factor of 0.8 the sine is 0.6: 1/0 copper in PVC gives 0.12 × 0.8 + 0.044 × 0.6 =
    // 0.1224.
    return r * powerFactor + x * std::sin(std::acos(powerFactor));
}

double RunVoltageDrop(Phase phase, double amps, double ohmsPer1000Feet, double lengthFeet,
                      int sets) {
    const double phaseFactor = phase == Phase::Three ? kRootThree : 2.0;
    // Parallel sets share the current, so `sets` must not be 0.
    return phaseFactor * amps * ohmsPer1000Feet * lengthFeet / (1000.0 * sets);
}

}  // namespace tarvik
