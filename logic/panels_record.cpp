// The record of the calculation: what an inspector reads and the labels fixed to the
// equipment, made from what the sheet worked out.
#include "logic/panels_record.h"

#include <algorithm>

#include "core/number_writing.h"
#include "core/voltage_drop.h"
#include "logic/nominal_voltage.h"
#include "logic/panels_sheet.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;
}  // namespace

Result<void> PanelsSheet::mayMakeRecord() const {
    for (const PanelCtl box : PanelControls(points())) {
        const std::string& why = problem(box);
        if (why.empty()) continue;
        const std::string field =
            box.point > 0 ? pointName(box.point) + " " + std::string(PanelSpec(box).spoken)
                          : PanelSpokenName(box);
        return Problem{"No record is made while a field holds a value that cannot be used. " +
                       field + ": " + why + "."};
    }
    return Done();
}

std::string PanelsSheet::datedRecord(std::string_view date) const {
    return RecordText(RecordOf(*this, date));
}

namespace {
std::string Given(std::string_view text) {
    return Trimmed(text).empty() ? "not given" : OneLine(text);
}

std::string RunWords(const PanelsSheet& sheet, int k, const ConductorRun& r) {
    const auto item = [&](PanelField combo) {
        return PanelsSheet::Items(combo)[sheet.chosen({combo, static_cast<std::uint16_t>(k)})];
    };
    return GroupedFigure(r.lengthFeet, 2) + " ft, " + std::to_string(r.sets) +
           (r.sets == 1 ? " set of " : " sets of ") + std::string(item(Size)) + " " +
           InSentence(item(Metal)) + " in " + InSentence(item(Raceway)) + " conduit (C " +
           GroupedFigure(r.constant, 0) + ")";
}

// "three-phase f 4.156, M 0.194: 8,978 A bolted", "line to line f ...: 8,978 A".
std::string Factors(const RunLevel& level, double f, double m, double amps) {
    const bool single = level.phase == Phase::Single;
    return std::string(single ? "line to line" : "three-phase") + " f " + FixedFigure(f, 3) +
           ", M " + FixedFigure(m, 3) + ": " + AmpereText(amps) + (single ? "" : " bolted");
}

std::string PointText(const PanelsSheet& sheet, int k) {
    const PointResult& result = sheet.result(k);
    const PointFigures& figures = result.figures.value();
    const PointFault& f = figures.fault;
    std::string out;
    // The tree: a point fed from other than the one listed above it says its feeder; one on
    // another level than the source's, its voltage.
    const int feeder = sheet.feederOf(k);
    if (feeder != k - 1)
        out += "fed from " +
               (feeder == 0 ? std::string("the source")
                            : std::to_string(feeder) + ". " + sheet.pointName(feeder)) +
               "; ";
    if (const std::optional<StudySource>& source = sheet.source();
        source && figures.level.volts != source->volts)
        out += "at " + GroupedFigure(figures.level.volts, 2) + " V; ";
    out += RunWords(sheet, k, figures.run) + "; ";
    if (figures.transformer && figures.step) {
        const PointTransformer& t = *figures.transformer;
        const DownstreamTransformer& x = t.transformer;
        out +=
            Factors(figures.level, figures.runEnd.f, figures.runEnd.m, figures.runEnd.lineToLine) +
            " at its primary; transformer " + GroupedFigure(x.ratingVA / 1000, 3) + " kVA " +
            GroupedFigure(x.primaryVolts, 2) + "-" + GroupedFigure(x.secondaryVolts, 2) + " V " +
            std::string(kTransformerKindNames[static_cast<std::size_t>(x.kind)]) + ", " +
            GroupedFigure(x.impedancePercent, 3) + " % impedance" +
            (sheet.worstCase()
                 ? " (nameplate " + GroupedFigure(t.nameplateImpedance, 3) + " % less 10 %)"
                 : std::string()) +
            ", X/R " + GroupedFigure(t.xOverR, 2) + (t.typicalXR ? " (typical)" : "") + ": f " +
            FixedFigure(figures.step->f, 3) + ", M " + FixedFigure(figures.step->m, 3) + " from " +
            AmpereText(figures.step->primaryAmps) + ": " + AmpereText(f.lineToLine) +
            " at its secondary";
        if (figures.lineToNeutral) out += " (" + AmpereText(f.lineToNeutral) + " line to neutral)";
    } else {
        out += Factors(figures.level, f.f, f.m, f.lineToLine);
        if (figures.lineToNeutral)
            out += "; line to neutral f " + FixedFigure(f.fLN, 3) + ", M " + FixedFigure(f.mLN, 3) +
                   ": " + AmpereText(f.lineToNeutral);
    }
    out += "; with motors " + AmpereText(f.withMotors);
    const std::size_t rating = result.duty ? result.duty->rating : 0;
    out += "; interrupting rating " +
           (rating == 0 ? std::string("not given: ") : std::string(kRatingNames[rating]) + ": ") +
           (result.duty ? DutyText(*result.duty) : std::string());
    out += "; voltage drop " + (result.drop ? "at " + AmpereText(result.drop->loadAmps) + ": " +
                                                  DropText(result.drop.value())
                                            : std::string("not worked out"));
    return out;
}
}  // namespace

PanelsRecord RecordOf(const PanelsSheet& sheet, std::string_view date) {
    PanelsRecord record;
    record.heading = "Fault current at panels";
    record.date = std::string(date);
    record.header = {{"Project or site", Given(sheet.text({Project, 0}))},
                     {"Prepared by", Given(sheet.text({PreparedBy, 0}))},
                     {"Date of calculation", std::string(date)}};

    const std::optional<StudySource>& study = sheet.source();
    const std::optional<TransformerSource> source = sheet.transformer();
    record.source.push_back({"", "Fault currents in symmetrical RMS amperes."});
    const std::string_view from = sheet.text({PanelField::UtilitySource, 0});
    const std::string given =
        Trimmed(from).empty() ? std::string("a source not given") : OneLine(from);
    if (sheet.serviceSource()) {
        record.source.push_back({"Service", sheet.caption({PanelField::Source, 0})});
        if (study)
            record.source.push_back({"Source", AmpereText(study->service->availableAmps) +
                                                   " available at the service, from " + given});
    } else {
        record.source.push_back({"Transformer", sheet.caption({PanelField::Source, 0})});
        if (source) {
            record.source.push_back(
                {"Impedance used",
                 GroupedFigure(source->impedancePercent, 3) + " % (" +
                     (sheet.worstCase()
                          ? "worst case: the nameplate " +
                                GroupedFigure(study->nameplateImpedance, 3) + " % less 10 %"
                          : std::string("nameplate")) +
                     ")"});
        }
        if (source && source->utility) {
            record.source.push_back({"Source", AmpereText(source->utility->primaryAmps) +
                                                   " available at the primary, from " + given});
        } else {
            record.source.push_back({"Source", "unlimited (infinite bus) at the primary"});
        }
    }

    record.methods.push_back(
        {"Method", "point-to-point; conductor constants for three single conductors, 600 V"});
    if (source) {
        record.methods.push_back({"Motor load", GroupedFigure(source->motorLoadPercent, 2) +
                                                    " % of the transformer's full-load current"});
    }
    const std::string motors = sheet.caption({Motors, 0});
    record.methods.push_back(
        {"", motors.empty() ? std::string("Motor contribution: none computed") : motors});
    if (const std::optional<double> pf = sheet.number({LoadPF, 0}))
        record.methods.push_back(
            {"Voltage drop", "effective impedance of each run at a load power factor of " +
                                 GroupedFigure(*pf, 3) + "; the code advises at most " +
                                 GroupedFigure(kFeederDropAdvicePercent, 0) + " % on a feeder"});

    for (int k = 1; k <= sheet.points(); ++k) {
        if (!sheet.inUse(k)) continue;
        // A point in use that gives no figure stands in the record with the reason, and gets
        // no label: a reviewer sees why it has none.
        if (!sheet.figures(k)) {
            record.points.push_back(
                {k, sheet.pointName(k), "no figures: " + sheet.figures(k).problem(), false});
            continue;
        }
        const std::optional<PointDuty>& duty = sheet.result(k).duty;
        record.points.push_back({k, sheet.pointName(k), PointText(sheet, k), duty && !duty->holds});
        const PointFigures& figures = sheet.figures(k).value();
        const std::size_t rating = sheet.chosen({Rating, static_cast<std::uint16_t>(k)});
        record.labels.push_back(
            {sheet.pointName(k), AmpereText(figures.labelAmps),
             NominalSystemVoltage(figures.shownLevel),
             rating == 0 ? std::string() : std::string(PanelsSheet::Items(Rating)[rating])});
    }
    return record;
}

std::vector<RecordTextLine> RecordBodyLines(const PanelsRecord& record) {
    std::vector<RecordTextLine> lines;
    const auto add = [&lines](const RecordLine& line) {
        lines.push_back({line.label.empty() ? line.text : line.label + ": " + line.text});
    };
    lines.push_back({record.heading});
    for (const RecordLine& line : record.header) add(line);
    for (const RecordLine& line : record.source) add(line);
    for (const RecordLine& line : record.methods) add(line);
    lines.push_back({"Points:"});
    for (const RecordPoint& p : record.points)
        lines.push_back({std::to_string(p.number) + ". " + p.name + ": " + p.text, 0, p.failing});
    if (record.points.empty()) lines.push_back({"none computed"});
    return lines;
}

std::vector<std::string> LabelLines(const PanelsRecord& record, const RecordLabel& label) {
    return {"Maximum available fault current: " + label.amps,
            "Date of calculation: " + record.date};
}

std::vector<std::string> PostedLabelLines(const PanelsRecord& record, const RecordLabel& label) {
    return {"Maximum available fault current: " + label.amps,
            "Nominal system voltage: " + (label.voltage.empty() ? "not known" : label.voltage),
            "Equipment interrupting rating as entered: " +
                (label.rating.empty() ? std::string("none entered") : label.rating),
            "Date of calculation: " + record.date};
}

std::vector<RecordTextLine> RecordLines(const PanelsRecord& record) {
    std::vector<RecordTextLine> lines = RecordBodyLines(record);
    for (const RecordLabel& label : record.labels) {
        lines.push_back({""});
        const std::vector<std::string> block = LabelLines(record, label);
        // Its heading and lines, and the blank line before the next.
        lines.push_back(
            {"---- Label: " + label.point + " ----", static_cast<int>(block.size()) + 2});
        for (const std::string& line : block) lines.push_back({line});
    }
    return lines;
}

std::string RecordText(const PanelsRecord& record) {
    std::string out;
    for (const RecordTextLine& line : RecordLines(record)) out += line.text + "\n";
    return out;
}

}  // namespace tarvik
