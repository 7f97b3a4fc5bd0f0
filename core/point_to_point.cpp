#include "core/point_to_point.h"

#include "core/transformer_figures.h"

namespace tarvik {

namespace {
// f of one run: phase factor · L · I / (C · n · E).
double RunFactor(double phaseFactor, const ConductorRun& run, double current, double volts) {
    return phaseFactor * run.lengthFeet * current / (run.constant * run.sets * volts);
}
}  // namespace

TerminalCurrents TerminalFaultCurrents(const TransformerSource& source) {
    TerminalCurrents out;
    if (source.impedancePercent <= 0 || source.secondaryVolts <= 0) return out;
    if (source.utility) {
        const UtilitySource& u = *source.utility;
        const double phaseFactor = source.phase == Phase::Three ? kRootThree : 1.0;
        const double kva = source.ratingVA / 1000;
        if (kva <= 0) return out;
        const double f =
            u.primaryAmps * u.primaryVolts * phaseFactor * source.impedancePercent / (100000 * kva);
        out.lineToLine = u.primaryVolts / source.secondaryVolts * (1 / (1 + f)) * u.primaryAmps;
    } else {
        out.lineToLine = source.secondaryCurrent * 100 / source.impedancePercent;
    }
    if (source.phase == Phase::Single) out.lineToNeutral = out.lineToLine * kSinglePhaseFaultFactor;
    return out;
}

std::vector<PointFault> WalkRuns(const TransformerSource& source,
                                 std::span<const ConductorRun> runs) {
    const TerminalCurrents start = TerminalFaultCurrents(source);
    const double motors = source.secondaryCurrent * kMotorContribution;
    const bool three = source.phase == Phase::Three;
    double current = start.lineToLine;
    double currentLN = start.lineToNeutral;
    std::vector<PointFault> out;
    out.reserve(runs.size());
    for (const ConductorRun& run : runs) {
        PointFault point;
        point.f = RunFactor(three ? kRootThree : 2.0, run, current, source.secondaryVolts);
        point.m = 1 / (1 + point.f);
        current *= point.m;
        point.lineToLine = current;
        if (!three) {
            const double fLN = RunFactor(2.0, run, currentLN, source.secondaryVolts / 2);
            currentLN /= 1 + fLN;
            point.lineToNeutral = currentLN;
        }
        point.withMotors = current + motors;
        out.push_back(point);
    }
    return out;
}

}  // namespace tarvik
