// The main window's inputs and results as one line of text, units included, for the
// clipboard: the phase, voltage, current, power factor, power and overload current, and in
// the transformer layout the secondary voltage, current and overload current, the impedance
// and the short-circuit current. An overload is named by its multiplier's caption
// ("125% of Current 12.50 A").
#pragma once

#include <string>

#include "logic/window_ops.h"

namespace tarvik {

std::string ResultsLine(const WindowOps& ops);

}  // namespace tarvik
