// The main window's inputs and results as one line of text, units included, for the
// clipboard: the phase, voltage, current, power factor and power, and in the transformer
// layout the secondary voltage and current, the impedance and the short-circuit current.
#pragma once

#include <string>

#include "logic/window_ops.h"

namespace tarvik {

std::string ResultsLine(const WindowOps& ops);

}  // namespace tarvik
