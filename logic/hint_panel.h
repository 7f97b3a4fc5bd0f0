// The hint panel: explains the area of the window under the mouse.
#pragma once

#include <optional>

#include "core/calc_state.h"
#include "logic/window_ops.h"

namespace tarvik {

// The note the load handler writes into the panel.
void ShowStartupNote(WindowOps& ops);

// Mouse movement over the own area of `c` (nullopt: the window background).
void HintMouseMove(const CalcState& s, WindowOps& ops, std::optional<Ctl> c);

}  // namespace tarvik
