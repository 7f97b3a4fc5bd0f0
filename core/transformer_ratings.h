// The standard transformer ratings (VA) that PS steps through in the transformer layout,
// each with its typical impedance (%) where it has one. Outside the ladder of the selected
// phase the power takes the magnitude steps of power_ladder.h instead.
#pragma once

#include <cstdint>
#include <optional>

namespace tarvik {

// The rating ladder of the transformer layout, or None for the magnitude steps alone.
enum class RatingLadder : std::uint8_t { None, SinglePhase, ThreePhase };

struct TransformerRating {
    std::int32_t power = 0;            // VA
    std::optional<float> impedance{};  // the rating's typical impedance, when it has one
};

// The next rating above `power` on `ladder`; nullopt for RatingLadder::None, below the
// lowest rating and at or above the top one.
[[nodiscard]] std::optional<TransformerRating> NextRatingUp(double power, RatingLadder ladder);
// The next rating below `power` on `ladder`; nullopt for RatingLadder::None, at or below the
// lowest rating and above the top one.
[[nodiscard]] std::optional<TransformerRating> NextRatingDown(double power, RatingLadder ladder);

}  // namespace tarvik
