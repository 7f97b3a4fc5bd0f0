// The rounder currents that AS (current) steps through: by powers of ten below 1, in tenths
// below 10 (15 going down), then by fives, fifties and hundreds. A pure function of the
// current and of the length of the text of A it was read from.
//
// Every result is finite: a step whose arithmetic would overflow leaves the value as it was.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/calc_value.h"
#include "core/number_writing.h"
#include "core/phase.h"

namespace tarvik {

// One step of the current. `textLength` is the length of the text of A.
struct CurrentStep {
    CalcValue current{};
    DisplayPattern pattern{};  // the display pattern for A
    bool outOfRange = false;   // the lower limit was hit: the message comes before the store
};
[[nodiscard]] CurrentStep SpinCurrent(const CalcValue& current, std::size_t textLength,
                                      StepDirection direction);

}  // namespace tarvik
