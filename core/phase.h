// The two ideas every ladder and handler steps or computes by: the phase of the supply and the
// direction of a step.
#pragma once

#include <cstdint>

namespace tarvik {

// The selected phase option: single phase (SPh) or three phase (TPh).
enum class Phase : std::uint8_t { Single, Three };

// The half of a spin button clicked, or the arrow key pressed in its field, from the binding
// that receives it to the ladder that takes the step.
enum class StepDirection : std::uint8_t { Up, Down };

}  // namespace tarvik
