// The steps of PS (power): through the transformer ratings of the selected phase where the
// power lies within them, else by magnitude steps that grow with the value, from a million on
// following the length of the text of W. A pure function of the power and of that length.
//
// Every result is finite: a step whose arithmetic would overflow leaves the value as it was.
#pragma once

#include <cstddef>
#include <optional>

#include "core/calc_value.h"
#include "core/phase.h"
#include "core/transformer_ratings.h"

namespace tarvik {

// One step of the power. `textLength` is the length of the text of W; `ladder` is the rating
// ladder of the transformer layout, or None for the magnitude steps alone.
struct PowerStep {
    CalcValue power{};
    bool rating = false;               // a transformer rating was chosen: Imped is rewritten
    std::optional<float> impedance{};  // the rating's typical impedance, when it has one
    bool outOfRange = false;           // below the lower limit: message, then `power` (1E-12)
};
[[nodiscard]] PowerStep SpinPower(const CalcValue& power, std::size_t textLength,
                                  RatingLadder ladder, StepDirection direction);

}  // namespace tarvik
