// The record of the calculation: what an inspector reads and the labels fixed to the
// equipment, made from what the sheet worked out.
#include <algorithm>

#include "core/number_writing.h"
#include "core/voltage_drop.h"
#include "logic/panels_sheet.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;
}  // namespace

// Walks the boxes in the window's order and words the first problem found; nullopt means no box is
// marked and a record may be made.
std::optional<std::string> PanelsSheet::recordRefusal() const {
    for (int i = 0; i < kPanelControlCount; ++i) {
        const std::string& why = readout_.problems[static_cast<std::size_t>(i)];
        if (why.empty()) continue;
        const PanelCtl box = PanelAt(i);
        // The spoken text of a point's row carries no number, so the point's own name goes in
        // front, as in "Main panel length in feet"; PanelSpokenName would say "Point 2" whatever
        // the user called it.
        const std::string field =
            box.point > 0 ? pointName(box.point) + " " + std::string(PanelSpec(box).spoken)
                          : PanelSpokenName(box);
        return "No record is made while a field holds a value that cannot be used. " + field +
               ": " + why + ".";
    }
    return std::nullopt;
}

std::string PanelsSheet::datedRecord(std::string_view date) const {
    // A blank entry is written as "not given", so the line stays in the record and the gap is
    // visible.
    const auto line = [](std::string_view label, std::string_view text) {
        return std::string(label) + ": " + (Trimmed(text).empty() ? "not given" : OneLine(text)) +
               "\n";
    };
    std::string out = "Fault current at panels\n";
    out += line("Project or site", project_);
    out += line("Prepared by", preparedBy_);
    out += "Date of calculation: " + std::string(date) + "\n";
    out += "Fault currents in symmetrical RMS amperes.\n";
    out += "Transformer: " + readout_.source + "\n";
    // source_ is empty when the figures could not be worked out; the transformer line above then
    // already holds the reason.
    if (source_) {
        // source_ holds the impedance after the worst-case reduction and main_ the nameplate
        // figure: 5.75 % on the nameplate is used as 5.75 × 0.9 = 5.175 %.
        out += "Impedance used: " + GroupedFigure(source_->impedancePercent, 3) + " % (" +
               (worstCase() ? "worst case: the nameplate " +
                                  GroupedFigure(main_.impedancePercent, 3) + " % less 10 %"
                            : std::string("nameplate")) +
               ")\n";
    }
    out += "Source: ";
    if (source_ && source_->utility) {
        out += AmpereText(source_->utility->primaryAmps) + " available at the primary, from " +
               (Trimmed(utilitySource_).empty() ? std::string("a source not given")
                                                : OneLine(utilitySource_));
    } else {
        out += "unlimited (infinite bus) at the primary";
    }
    out += "\n";
    out += "Method: point-to-point; conductor constants for three single conductors, 600 V\n";
    if (source_) {
        out += "Motor load: " + GroupedFigure(source_->motorLoadPercent, 2) +
               " % of the transformer's full-load current\n";
    }
    out += (readout_.motors.empty() ? std::string("Motor contribution: none computed")
                                    : readout_.motors) +
           "\n";
    if (const std::optional<double> pf = value({LoadPF, 0}))
        out += "Voltage drop: effective impedance of each run at a load power factor of " +
               GroupedFigure(*pf, 3) + "; the code advises at most " +
               GroupedFigure(kFeederDropAdvicePercent, 0) + " % on a feeder\n";
    out += "Points:\n";
    const bool single = main_.phase == Phase::Single;
    // Only computed points are listed: faults_ ends before the first point without a usable run,
    // and runs_ is cut to the same length, so one index serves both.
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const Point& p = points_[i];
        const ConductorRun& r = runs_[i];
        const PointFault& f = faults_[i];
        out += std::to_string(k) + ". " + pointName(k) + ": " + GroupedFigure(r.lengthFeet, 2) +
               " ft, " + std::to_string(r.sets) + (r.sets == 1 ? " set of " : " sets of ") +
               std::string(kSizeNames[p.size]) + " " + InSentence(kMetalNames[p.metal]) + " in " +
               InSentence(kRacewayNames[p.raceway]) + " conduit (C " +
               GroupedFigure(r.constant, 0) + "); " + (single ? "line to line" : "three-phase") +
               " f " + FixedFigure(f.f, 3) + ", M " + FixedFigure(f.m, 3) + ": " +
               AmpereText(f.lineToLine) + (single ? "" : " bolted");
        // The same test decides column 1 of the sheet, so the record and the window show a
        // line-to-neutral current for the same points.
        if (source_ && HasLineToNeutral(*source_))
            out += "; line to neutral f " + FixedFigure(f.fLN, 3) + ", M " + FixedFigure(f.mLN, 3) +
                   ": " + AmpereText(f.lineToNeutral);
        out += "; with motors " + AmpereText(f.withMotors);
        // Without a chosen rating, column 3 holds the rating the point needs; with one, it holds
        // whether the rating is enough and the percentage.
        out +=
            "; interrupting rating " +
            (p.rating == 0 ? std::string("not given: ") + readout_.results[i][3]
                           : std::string(kRatingNames[p.rating]) + ": " + readout_.results[i][3]);
        // Column 4 is filled only where workOutDrops found a load current, so a text there means
        // value has a number to dereference.
        out += "; voltage drop " +
               (readout_.results[i][4].empty()
                    ? std::string("not worked out")
                    : "at " + AmpereText(*value({Load, static_cast<std::uint8_t>(k)})) + ": " +
                          readout_.results[i][4]);
        out += "\n";
    }
    if (faults_.empty()) out += "none computed\n";
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        const PointFault& f = faults_[i];
        // The same largest of the three that checkDuties holds against the rating, so a label and
        // its duty rest on one figure.
        const double most = std::max({f.lineToLine, f.lineToNeutral, f.withMotors});
        out += "\n---- Label: " + pointName(static_cast<int>(i) + 1) + " ----\n";
        out += "Maximum available fault current: " + AmpereText(most) + "\n";
        out += "Date of calculation: " + std::string(date) + "\n";
    }
    return out;
}

}  // namespace tarvik
