// Whether the equipment at a point can interrupt the fault current available there: its
// interrupting rating against the largest figure of the point. Pure functions of values.
#pragma once

#include <array>
#include <optional>

namespace tarvik {

// Ratings found on breakers, fuses and panelboards, in kA (makers' data).
inline constexpr std::array<int, 14> kInterruptingRatingsKA{5,  10, 14, 18, 22,  25,  35,
                                                            42, 50, 65, 85, 100, 150, 200};

struct InterruptingDuty {
    bool holds = false;
    // The available current over the rating in whole percent: rounded while it holds, rounded
    // up when it fails, so a failing duty never reads 100 % or less.
    int percent = 0;
};

// The duty of equipment rated `ratingKA` against `amps` available.
[[nodiscard]] InterruptingDuty DutyOf(double amps, int ratingKA);

// The lowest rating of the list that holds `amps`; nullopt beyond the largest.
[[nodiscard]] std::optional<int> LowestRatingHolding(double amps);

}  // namespace tarvik
