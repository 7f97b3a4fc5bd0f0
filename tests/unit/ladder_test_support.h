// What the ladder tests share: values as a field leaves them, the two directions, and the
// hostile inputs every ladder must survive.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/calc_value.h"
#include "core/phase.h"

namespace tarvik::ladder_test {

// A value as a field's change handling leaves it: the text itself, or 0 for a text that is
// not a number.
inline CalcValue Field(std::string_view text) {
    return IsNumericText(text) ? CalcValue::FromText(text) : CalcValue::Whole(0);
}

inline constexpr StepDirection kUp = StepDirection::Up;
inline constexpr StepDirection kDown = StepDirection::Down;

inline const char* DirectionName(StepDirection direction) {
    return direction == kUp ? " up" : " down";
}

// Texts a user can type or paste, including huge, tiny and negative values, and text lengths
// up to far past any field's. Every step of every ladder must stay finite on them.
inline constexpr std::string_view kHostileTexts[]{"0",
                                                  ".",
                                                  "",
                                                  "-5",
                                                  "5.",
                                                  "1E300",
                                                  "-1E300",
                                                  "1E-300",
                                                  "99999999999999999999",
                                                  "1.7976931348623157E308"};
inline constexpr std::size_t kHostileLengths[]{0, 1, 2, 3, 20, 400, 100000};

}  // namespace tarvik::ladder_test
