/*
 * Compares fault amperes with kA ratings scaled by 1000; an exact match holds.
 */
#include "core/interrupting_rating.h"

#include <cmath>

namespace tarvik {

InterruptingDuty DutyOf(double amps, int ratingKA) {
    const double rating = ratingKA * 1000.0;
    const double share = amps / rating * 100;
    if (amps <= rating) return {true, static_cast<int>(std::lround(share))};
    // 10,001 A against 10 kA is 100.01 %, reported as 101.
    return {false, static_cast<int>(std::ceil(share))};
}

std::optional<int> LowestRatingHolding(double amps) {
    // The list ascends, so the first match is the lowest.
    for (const int ka : kInterruptingRatingsKA)
        if (amps <= ka * 1000.0) return ka;
    return std::nullopt;
}

}  // namespace tarvik
