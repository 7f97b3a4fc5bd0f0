/*
 * Writes explanations into one label, Label5, replacing whatever it held. ShowStartupNote supplies
 * the first text, and HintMouseMove then picks another by the control under the mouse. The choice
 * also depends on the selected phase and on HintLatch, and the short-circuit text takes in a
 * figure from Label6. Nothing is remembered here, so a text stays until a later write.
 */
#include "logic/hint_panel.h"

#include <string>

#include "logic/window_helpers.h"

namespace tarvik {

namespace {
constexpr std::string_view kNote =
    "Note:\nCalculations do not take into account the losses that vary with transformer size "
    "and construction.";

constexpr std::string_view kEstimate =
    "-Short-Circuit-Current values shown are for estimating purposes only. Utility voltage "
    "variations and actual impedance values may significantly affect the result. The main "
    "purpose of these calculations is merly to indicate when more exact calculations are "
    "needed.\n-Calculations do not take into account the losses that vary with transformer size "
    "and construction.";

// The leading line break leaves the panel's first line blank.
constexpr std::string_view kButton = "\nClick button to change the percentage.";

constexpr std::string_view kSinglePhaseVoltage =
    "Select \"Line To Line\" Voltage for proper Short-Circuit Current calculations. These "
    "calculations refer to \"Line to Neutral\" fault of a center tapped transformer.\nI.E. For "
    "single phase 120/240V transformer select 240V.";

constexpr std::string_view kThreePhaseVoltage =
    "Select Line To Line Voltage for proper Short-Circuit Current calculations.";

constexpr std::string_view kImpedance =
    "Look up the actual Transformer Impedance from the manufacturer specification.\nThese "
    "values can vary greatly for every transformer type and manufacturer\nTypical values for "
    "power transformers are between 1 and 6 percent.";

// Ends open, as does the three-phase text: HintMouseMove appends a figure and kAmperes, giving
// "would be:  4500 Amperes." for a caption of 4500.
constexpr std::string_view kSinglePhaseFault =
    "1-Phase calculations assume \"infinite\" primary and refer to line to neutral fault of a "
    "center tapped transformer. The result may differ +-12% for transformers with specific "
    "resistance and reactance values.\nMotor short-circuit contribution equal to Secondary "
    "Current multiplied by 4, is included.\nWithout the motors contribution the available "
    "short-circuit current (symmetrical) would be:  ";

constexpr std::string_view kThreePhaseFault =
    "3-Phase calculations assume \"infinite\" primary. \nMotor short-circuit contribution "
    "equal to Secondary Current multiplied by 4, is included.\nWithout the motors "
    "contribution the available Short-Circuit Current (symmetrical) would be:  ";

constexpr std::string_view kAmperes = " Amperes.";

// The phase is read on each call, so after a phase change the panel follows at the next mouse
// move. Anything but Single gets the three-phase text.
std::string_view ByPhase(const WindowOps& ops, std::string_view single, std::string_view three) {
    return SelectedPhase(ops) == Phase::Single ? single : three;
}
}  // namespace

void ShowStartupNote(WindowOps& ops) {
    ops.setCaption(Ctl::Label5, kNote);
}

void HintMouseMove(const CalcState& s, WindowOps& ops, std::optional<Ctl> c) {
    // The first move over the background replaces the startup note with this longer one.
    if (!c) {
        ops.setCaption(Ctl::Label5, kEstimate);
        return;
    }
    switch (*c) {
        case Ctl::Command1:
        case Ctl::CommandSC:
            // A latch other than 0 holds the panel's present text while the mouse moves over
            // either button.
            if (s.HintLatch == 0) ops.setCaption(Ctl::Label5, kButton);
            break;
        case Ctl::Frame3D6:
            ops.setCaption(Ctl::Label5, ByPhase(ops, kSinglePhaseVoltage, kThreePhaseVoltage));
            break;
        case Ctl::ImpedFrame:
            ops.setCaption(Ctl::Label5, kImpedance);
            break;
        case Ctl::SSFrame2: {
            std::string caption(ByPhase(ops, kSinglePhaseFault, kThreePhaseFault));
            // Label6 is placed at 5544 twips, below the 5442 of the taller layout, so its figure
            // reaches the user through this text. It is copied now and does not follow later
            // changes until the mouse moves again.
            caption += ops.caption(Ctl::Label6);
            caption += kAmperes;
            ops.setCaption(Ctl::Label5, caption);
        } break;
        default:
            break;  // Frame3D8 and every other control leave the panel as it is
    }
}

}  // namespace tarvik
