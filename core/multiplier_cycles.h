// The percentages the two overload multiplier buttons cycle through, with the caption each
// step gives its button.
#pragma once

#include <string_view>

#include "core/calc_value.h"

namespace tarvik {

struct MultiplierStep {
    CalcValue factor;  // the new multiplier: a 16-bit integer for whole percentages
    std::string_view caption;
};

// 125% -> 150% -> 167% -> 200% -> 300% -> 400% -> 600% -> 125% of Current; any other factor
// starts again at 125%.
[[nodiscard]] MultiplierStep NextCurrentMultiplier(const CalcValue& factor);
// 125% -> 150% -> 167% -> 225% -> 250% -> 300% -> 125% of Secondary Current.
[[nodiscard]] MultiplierStep NextSecondaryMultiplier(const CalcValue& factor);

}  // namespace tarvik
