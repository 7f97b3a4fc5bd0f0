// The fault current at points fed one after another from a transformer, by the
// point-to-point method: each run of conductor lowers the current it starts with by
// M = 1 / (1 + f). Pure functions of values.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/phase.h"

namespace tarvik {

// Worked examples of the method take 1.732 for the square root of 3; so does this.
inline constexpr double kRootThree = 1.732;

// A known available fault current at the transformer's primary, instead of an unlimited
// source.
struct UtilitySource {
    double primaryAmps;
    double primaryVolts;
};

struct TransformerSource {
    Phase phase;
    double secondaryVolts;  // line to line
    double ratingVA;
    double impedancePercent;
    double secondaryCurrent;  // full-load current on the secondary
    std::optional<UtilitySource> utility;
};

// The bolted fault current at the secondary terminals: line to line (three-phase: the
// three-phase fault) and, single-phase, line to neutral (1.5 times line to line; 0 in
// three-phase).
struct TerminalCurrents {
    double lineToLine = 0;
    double lineToNeutral = 0;
};
// Unlimited source: full-load current × 100 / impedance. With a known primary current:
// f = I_P · V_P · (1.732 three-phase) · Z / (100000 · kVA), M = 1 / (1 + f), and the
// terminals carry (V_P / V_S) · M · I_P.
[[nodiscard]] TerminalCurrents TerminalFaultCurrents(const TransformerSource& source);

struct ConductorRun {
    double lengthFeet;
    int sets;      // conductor sets in parallel, at least 1
    int constant;  // C
};

struct PointFault {
    double f = 0;
    double m = 1;
    double lineToLine = 0;     // three-phase bolted, or single-phase line to line
    double lineToNeutral = 0;  // single-phase only
    double withMotors = 0;     // lineToLine plus the motor contribution
};

// Walks `runs` in order from the terminals. Each run's f takes the current at its start
// (without the motors); the line-to-neutral walk uses half the secondary voltage. The motor
// contribution (4 times the secondary current) is added to the line-to-line figure at every
// point and never carried into the next run.
[[nodiscard]] std::vector<PointFault> WalkRuns(const TransformerSource& source,
                                               std::span<const ConductorRun> runs);

}  // namespace tarvik
