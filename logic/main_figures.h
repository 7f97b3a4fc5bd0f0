// What the window of the fault current at the panels reads of the main window: the phase and
// the transformer's figures as the main window shows them (0 where a field shows no number).
#pragma once

#include "core/phase.h"

namespace tarvik {

struct MainFigures {
    Phase phase = Phase::Three;
    double primaryVolts = 0;
    double secondaryVolts = 0;
    double ratingVA = 0;
    double impedancePercent = 0;
    friend bool operator==(const MainFigures&, const MainFigures&) = default;
};

}  // namespace tarvik
