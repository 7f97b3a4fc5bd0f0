/*
 * Pure arithmetic for power and its divisor, plus the choice of display pattern and the bounding
 * of results to readable numbers.
 */
#include "core/formulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/display_patterns.h"
#include "core/number_reading.h"
#include "core/number_writing.h"

namespace tarvik {

namespace {
struct Band {
    double below;
    DisplayPattern pattern;
};
constexpr std::array kCurrentBands{
    Band{1, kUpToTenDecimals},
    Band{100, kTwoDecimals},
    Band{std::numeric_limits<double>::infinity(), kGroupedWhole},
};
}  // namespace

const DisplayPattern& CurrentBandPattern(double v) {
    // Bounds are exclusive, so exactly 100 takes the grouped pattern.
    for (const Band& band : kCurrentBands)
        if (v < band.below) return band.pattern;
    // Reached for infinity or a nan, since neither is below the last bound.
    return kCurrentBands.back().pattern;
}

double PhasePower(Phase phase, double voltage, double current, double factor) {
    const double u = phase == Phase::Three ? kThreePhaseFactor * voltage : voltage;
    return (u * current) * factor;
}

double PhaseDivisor(Phase phase, double voltage, double factor) {
    const double u = phase == Phase::Three ? kThreePhaseFactor * voltage : voltage;
    return u * factor;
}

double Readable(double v) {
    // Tested first because clamp would hand a nan back unchanged.
    if (std::isnan(v)) return 0.0;
    return std::clamp(v, -kLargestNumber, kLargestNumber);
}

bool IsReadable(double v) {
    // A nan gives false: it becomes 0, which does not equal it.
    return Readable(v) == v;
}

}  // namespace tarvik
