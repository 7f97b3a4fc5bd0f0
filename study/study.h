// A study: what the window of the fault current at the panels works its figures out from,
// as the user kept it in a file. The main window's phase and the four fields the panels window
// reads, held as the texts the fields showed (a paste of that text gives the field back), then
// every input of the panels window: its text boxes as typed, its combo boxes by the text of the
// chosen item. No toolkit: both bindings and the driver read and write the same study.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/phase.h"
#include "logic/panels_layout.h"

namespace tarvik {

// The version of the file's layout this program writes; a file of a later one is refused.
inline constexpr int kStudyFormatVersion = 1;

struct StudyPoint {
    // Text boxes, as typed.
    std::string name, length, sets, load;
    // Combo boxes: the text of the chosen item ("3/0 AWG", "Copper", "PVC", "22 kA").
    std::string size, metal, raceway, rating;
    friend bool operator==(const StudyPoint&, const StudyPoint&) = default;
};

struct Study {
    // The main window: its phase and the texts of V, V2, W and Imped.
    Phase phase = Phase::Three;
    std::string primaryVolts, secondaryVolts, rating, impedance;
    // The panels window's window-wide inputs.
    std::string project, preparedBy, utility, utilitySource, loadPowerFactor, motorLoad;
    std::string tolerance;  // the chosen item of Tolerance
    // The chosen item of Secondary; nullopt while it follows the secondary voltage.
    std::optional<std::string> secondary;
    std::array<StudyPoint, kPanelPoints> points;
    friend bool operator==(const Study&, const Study&) = default;
};

}  // namespace tarvik
