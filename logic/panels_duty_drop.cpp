// What the fault current at each point is for: whether the equipment there can interrupt it,
// and the voltage drop along the same runs.
#include <algorithm>
#include <cmath>

#include "core/interrupting_rating.h"
#include "core/number_writing.h"
#include "core/voltage_drop.h"
#include "logic/panels_sheet.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;
}  // namespace

// Each computed point's equipment against the largest figure of the point, the one on its
// label.
void PanelsSheet::checkDuties() {
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        const PointFault& f = faults_[i];
        const double most = std::max({f.lineToLine, f.lineToNeutral, f.withMotors});
        const std::size_t rating = points_[i].rating;
        std::string& shown = readout_.results[i][3];
        std::string& spoken = readout_.spokenChecks[i][0];
        if (rating == 0) {
            const std::optional<int> needed = LowestRatingHolding(std::round(most));
            shown = needed ? "needs " + std::to_string(*needed) + " kA"
                           : "needs over " + std::to_string(kInterruptingRatingsKA.back()) + " kA";
            spoken = shown;
            continue;
        }
        const InterruptingDuty duty = DutyOf(std::round(most), kInterruptingRatingsKA[rating - 1]);
        shown =
            std::string(duty.holds ? "holds, " : "FAILS, ") + std::to_string(duty.percent) + " %";
        spoken = std::string(kRatingNames[rating]) + (duty.holds ? " holds" : " FAILS");
        readout_.dutyFails[i] = !duty.holds;
    }
}

// The drop from the transformer to each computed point: the drops of the runs up to it
// added, each by the effective impedance of its size, metal and conduit at the loads' power
// factor. A point stays without one where its run, or a run before it, has no load current or
// no table row.
void PanelsSheet::workOutDrops() {
    if (!source_) return;
    const std::optional<double> powerFactor = value({LoadPF, 0});
    double volts = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const auto k = static_cast<std::uint8_t>(i + 1);
        const Point& p = points_[i];
        const std::optional<double> amps = value({Load, k});
        const std::optional<double> ze =
            powerFactor ? EffectiveImpedance(p.size, static_cast<tarvik::Metal>(p.metal),
                                             static_cast<tarvik::Raceway>(p.raceway), *powerFactor)
                        : std::nullopt;
        if (!amps || !ze) {
            std::string& note = readout_.dropNotes[i];
            if (powerFactor && !ze)
                note = "No voltage drop: the resistance table has no row for " +
                       std::string(kSizeNames[p.size]) + " " + InSentence(kMetalNames[p.metal]);
            else if (powerFactor && Trimmed(p.load).empty())
                note = "No voltage drop: enter the load current of this run";
            for (std::size_t j = i + 1; j < runs_.size(); ++j)
                readout_.dropNotes[j] = "No voltage drop: a run before this point has none";
            return;
        }
        volts += RunVoltageDrop(source_->phase, *amps, *ze, runs_[i].lengthFeet, runs_[i].sets);
        const double percent = volts / source_->secondaryVolts * 100;
        const bool high = percent > kFeederDropAdvicePercent;
        readout_.results[i][4] =
            GroupedFixed(volts, 2) + " V, " + GroupedFixed(percent, 2) + " %" +
            (high ? " (over " + GroupedFigure(kFeederDropAdvicePercent, 0) + " %)" : "");
        readout_.spokenChecks[i][1] =
            "drop " + GroupedFixed(percent, 2) + " %" +
            (high ? ", over " + GroupedFigure(kFeederDropAdvicePercent, 0) + " %" : "");
        readout_.dropHigh[i] = high;
    }
}

}  // namespace tarvik
