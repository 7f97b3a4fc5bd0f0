// The voltage drop along a run of conductor by the effective-impedance method: the run's
// resistance and reactance per 1000 ft at the load's power factor, times its length and the
// current it carries. Pure functions of values.
#pragma once

#include <array>
#include <optional>

#include "core/conductor_constants.h"
#include "core/phase.h"

namespace tarvik {

// Ohms to neutral per 1000 ft of one conductor, three single conductors in a conduit at
// 75 °C and 60 Hz, for one size of kConductorRows (the same order).
struct ImpedanceRow {
    double reactanceNonMagnetic;  // PVC and aluminium conduit
    double reactanceSteel;
    std::array<double, 3> copper;    // resistance in PVC, aluminium, steel conduit
    std::array<double, 3> aluminum;  // the same; 0 where the table has no row (14 AWG)
};

// The national electrical code's Chapter 9, Table 9, as reprinted by the wire makers'
// engineering data (Southwire, "Engineering Data") and cross-checked against two published
// calculators of it.
// clang-format off
inline constexpr std::array<ImpedanceRow, kConductorRows.size()> kImpedanceRows{{
    {0.058, 0.073, {3.1, 3.1, 3.1},       {0, 0, 0}},  // 14 AWG: no aluminium row
    {0.054, 0.068, {2.0, 2.0, 2.0},       {3.2, 3.2, 3.2}},
    {0.050, 0.063, {1.2, 1.2, 1.2},       {2.0, 2.0, 2.0}},
    {0.052, 0.065, {0.78, 0.78, 0.78},    {1.3, 1.3, 1.3}},
    {0.051, 0.064, {0.49, 0.49, 0.49},    {0.81, 0.81, 0.81}},
    {0.048, 0.060, {0.31, 0.31, 0.31},    {0.51, 0.51, 0.51}},
    {0.047, 0.059, {0.25, 0.25, 0.25},    {0.40, 0.41, 0.40}},
    {0.045, 0.057, {0.19, 0.20, 0.20},    {0.32, 0.32, 0.32}},
    {0.046, 0.057, {0.15, 0.16, 0.16},    {0.25, 0.26, 0.25}},
    {0.044, 0.055, {0.12, 0.13, 0.12},    {0.20, 0.21, 0.20}},  // 1/0
    {0.043, 0.054, {0.10, 0.10, 0.10},    {0.16, 0.16, 0.16}},
    {0.042, 0.052, {0.077, 0.082, 0.079}, {0.13, 0.13, 0.13}},
    {0.041, 0.051, {0.062, 0.067, 0.063}, {0.10, 0.11, 0.10}},
    {0.041, 0.052, {0.052, 0.057, 0.054}, {0.085, 0.090, 0.086}},  // 250 kcmil
    {0.041, 0.051, {0.044, 0.049, 0.045}, {0.071, 0.076, 0.072}},
    {0.040, 0.050, {0.038, 0.043, 0.039}, {0.061, 0.066, 0.063}},
    {0.040, 0.049, {0.033, 0.038, 0.035}, {0.054, 0.059, 0.055}},
    {0.039, 0.048, {0.027, 0.032, 0.029}, {0.043, 0.048, 0.045}},
    {0.039, 0.048, {0.023, 0.028, 0.025}, {0.036, 0.041, 0.038}},
    {0.038, 0.048, {0.019, 0.024, 0.021}, {0.029, 0.034, 0.031}},
    {0.037, 0.046, {0.015, 0.019, 0.018}, {0.023, 0.027, 0.025}},  // 1000 kcmil
}};
// clang-format on

// The effective impedance Ze = R · PF + X · sin(acos(PF)) in ohms per 1000 ft; nullopt where
// the table has no row (14 AWG aluminium) or the power factor is not above 0 and at most 1.
[[nodiscard]] std::optional<double> EffectiveImpedance(std::size_t sizeIndex, Metal metal,
                                                       Raceway raceway, double powerFactor);

// The drop in volts over a run of `lengthFeet` one way with `sets` in parallel carrying `amps`:
// 1.732 (three-phase, line to line) or 2 (single-phase) × I × Ze × L / (1000 × n).
[[nodiscard]] double RunVoltageDrop(Phase phase, double amps, double ohmsPer1000Feet,
                                    double lengthFeet, int sets);

// The code's advice for a feeder: at most this share of the voltage dropped.
inline constexpr double kFeederDropAdvicePercent = 3;

}  // namespace tarvik
