// How a label writes the nominal system voltage at a point, from what the study knows of its
// level: the phase, the line-to-line voltage and whether a centre-tapped winding gives it a
// neutral.
#pragma once

#include <string>

#include "core/point_to_point.h"

namespace tarvik {

// The level's nominal system voltage and phase as a label states it:
// - single-phase with a centre tap: the half voltage, then the whole ("120/240 V, 1-phase");
// - single-phase two-wire: its one voltage ("240 V, 1-phase");
// - three-phase: the line-to-line voltage, with the wye's line-to-neutral voltage only where
//   the standard systems have no other winding at that voltage (208 V is only ever 208Y/120);
//   elsewhere the study does not know whether the secondary is a wye or a delta, so a label
//   does not claim a neutral it may not have ("480 V, 3-phase").
// "" for a level without a usable voltage.
std::string NominalSystemVoltage(const RunLevel& level);

}  // namespace tarvik
