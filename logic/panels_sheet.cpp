#include "logic/panels_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/conductor_constants.h"
#include "core/number_reading.h"
#include "core/text_trim.h"
#include "core/transformer_figures.h"

namespace tarvik {

namespace {
constexpr double kLongestRunFeet = 10'000;
constexpr int kMostSets = 20;
constexpr double kLargestUtilityAmps = 1'000'000;
// A figure beyond this is no fault current of a real installation: the inputs are out of range.
constexpr double kLargestFaultAmps = 1e12;

constexpr std::string_view kLengthProblem = "Enter a length from 0 to 10,000 feet";
constexpr std::string_view kSetsProblem = "Enter a whole number of sets from 1 to 20";
constexpr std::string_view kUtilityProblem =
    "Enter the fault current available at the primary in amperes, more than 0 and up to "
    "1,000,000, or leave it empty for an unlimited source";

constexpr std::array<std::string_view, kConductorRows.size()> SizeNames() {
    std::array<std::string_view, kConductorRows.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kConductorRows[i].size;
    return names;
}
constexpr auto kSizeNames = SizeNames();

// A box's text without the blanks and tabs round it.
constexpr std::string_view Trimmed(std::string_view s) {
    return TrimmedOf(s, " \t");
}

// The number in a text box, nullopt when it is not a number.
std::optional<double> Number(std::string_view text) {
    return IsNumericText(text) ? TextToNumber(text) : std::nullopt;
}

bool Usable(double amps) {
    return std::isfinite(amps) && amps >= 0 && amps <= kLargestFaultAmps;
}

std::string_view PhaseWords(Phase phase) {
    return phase == Phase::Single ? "single-phase" : "three-phase";
}

// A single line of a name for the record: control characters become blanks.
std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return out;
}
}  // namespace

std::string Grouped(double value, int decimals) {
    if (!std::isfinite(value)) return "";
    // Room for every digit of the largest double and its decimals.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 15), std::fabs(value));
    std::string digits = buffer;
    std::string fraction;
    if (const std::size_t dot = digits.find('.'); dot != std::string::npos) {
        fraction = digits.substr(dot + 1);
        digits.resize(dot);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (!fraction.empty()) out += "." + fraction;
    if (value < 0 && out != "0") out.insert(0, "-");
    return out;
}

std::string Amperes(double amps) {
    return Grouped(std::round(amps), 0) + " A";
}

PanelsSheet::PanelsSheet() {
    for (int k = 1; k <= kPanelPoints; ++k) {
        Point& p = points_[static_cast<std::size_t>(k - 1)];
        p.name = "Point " + std::to_string(k);
        p.sets = std::string(PanelSpec({PanelField::Sets, 1}).initial);
        p.size = *FindItem(PanelField::Size, PanelSpec({PanelField::Size, 1}).initial);
        p.metal = *FindItem(PanelField::Metal, PanelSpec({PanelField::Metal, 1}).initial);
        p.raceway = *FindItem(PanelField::Raceway, PanelSpec({PanelField::Raceway, 1}).initial);
    }
    recompute();
}

std::span<const std::string_view> PanelsSheet::Items(PanelField combo) {
    switch (combo) {
        case PanelField::Size:
            return kSizeNames;
        case PanelField::Metal:
            return kMetalNames;
        case PanelField::Raceway:
            return kRacewayNames;
        default:
            return {};
    }
}

std::optional<std::size_t> PanelsSheet::FindItem(PanelField combo, std::string_view item) {
    const auto items = Items(combo);
    const auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end()) return std::nullopt;
    return static_cast<std::size_t>(at - items.begin());
}

std::string* PanelsSheet::held(PanelCtl box) {
    if (box.field == PanelField::Utility) return &utility_;
    if (box.point == 0) return nullptr;
    Point& p = points_[box.point - 1];
    switch (box.field) {
        case PanelField::Name:
            return &p.name;
        case PanelField::Length:
            return &p.length;
        case PanelField::Sets:
            return &p.sets;
        default:
            return nullptr;
    }
}

std::size_t* PanelsSheet::choice(PanelCtl combo) {
    if (combo.point == 0) return nullptr;
    Point& p = points_[combo.point - 1];
    switch (combo.field) {
        case PanelField::Size:
            return &p.size;
        case PanelField::Metal:
            return &p.metal;
        case PanelField::Raceway:
            return &p.raceway;
        default:
            return nullptr;
    }
}

void PanelsSheet::setText(PanelCtl box, std::string_view text) {
    std::string* shown = held(box);
    if (shown == nullptr || *shown == text) return;
    shown->assign(text);
    recompute();
}

const std::string& PanelsSheet::text(PanelCtl box) const {
    static const std::string kNone;
    const std::string* shown = const_cast<PanelsSheet*>(this)->held(box);
    return shown != nullptr ? *shown : kNone;
}

void PanelsSheet::choose(PanelCtl combo, std::size_t index) {
    std::size_t* chosen = choice(combo);
    if (chosen == nullptr || index >= Items(combo.field).size() || *chosen == index) return;
    *chosen = index;
    recompute();
}

std::size_t PanelsSheet::chosen(PanelCtl combo) const {
    const std::size_t* index = const_cast<PanelsSheet*>(this)->choice(combo);
    return index != nullptr ? *index : 0;
}

bool PanelsSheet::setMainFigures(const MainFigures& figures) {
    if (figures == main_) return false;
    main_ = figures;
    recompute();
    return true;
}

std::string PanelsSheet::problem(PanelCtl box) const {
    if (box.field == PanelField::Utility) {
        const std::string_view t = Trimmed(utility_);
        if (t.empty()) return "";
        const std::optional<double> amps = Number(t);
        return amps && *amps > 0 && *amps <= kLargestUtilityAmps ? ""
                                                                 : std::string(kUtilityProblem);
    }
    if (box.point == 0) return "";
    const Point& p = points_[box.point - 1];
    if (box.field == PanelField::Length) {
        const std::string_view t = Trimmed(p.length);
        if (t.empty()) return "";
        const std::optional<double> feet = Number(t);
        return feet && *feet <= kLongestRunFeet ? "" : std::string(kLengthProblem);
    }
    if (box.field == PanelField::Sets) {
        const std::optional<double> sets = Number(Trimmed(p.sets));
        const bool whole = sets && std::floor(*sets) == *sets;
        return whole && *sets >= 1 && *sets <= kMostSets ? "" : std::string(kSetsProblem);
    }
    return "";
}

std::optional<ConductorRun> PanelsSheet::run(int point) const {
    const auto i = static_cast<std::size_t>(point - 1);
    const Point& p = points_[i];
    const auto& marks = readout_.problems[i];  // worked out first by recompute()
    if (Trimmed(p.length).empty() || !marks[0].empty() || !marks[1].empty()) return std::nullopt;
    return ConductorRun{
        *Number(Trimmed(p.length)), static_cast<int>(*Number(Trimmed(p.sets))),
        ConductorConstant(p.size, static_cast<Metal>(p.metal), static_cast<Raceway>(p.raceway))};
}

std::optional<TransformerSource> PanelsSheet::source() const {
    if (main_.ratingVA <= 0 || main_.secondaryVolts <= 0 || main_.impedancePercent <= 0 ||
        main_.secondaryCurrent <= 0)
        return std::nullopt;
    TransformerSource s{main_.phase,
                        main_.secondaryVolts,
                        main_.ratingVA,
                        main_.impedancePercent,
                        main_.secondaryCurrent,
                        std::nullopt};
    if (!Trimmed(utility_).empty()) {
        if (!readout_.utilityProblem.empty() || main_.primaryVolts <= 0) return std::nullopt;
        s.utility = UtilitySource{*Number(Trimmed(utility_)), main_.primaryVolts};
    }
    return s;
}

void PanelsSheet::recompute() {
    faults_.clear();
    runs_.clear();
    motors_.clear();
    readout_ = {};
    for (int k = 1; k <= kPanelPoints; ++k) {
        auto& marks = readout_.problems[static_cast<std::size_t>(k - 1)];
        marks[0] = problem({PanelField::Length, static_cast<std::uint8_t>(k)});
        marks[1] = problem({PanelField::Sets, static_cast<std::uint8_t>(k)});
    }
    readout_.utilityProblem = problem({PanelField::Utility, 0});

    const std::optional<TransformerSource> s = source();
    if (!s) {
        std::vector<std::string_view> missing;
        if (main_.ratingVA <= 0) missing.push_back("the rating (Power)");
        if (main_.secondaryVolts <= 0) missing.push_back("the secondary voltage");
        if (main_.impedancePercent <= 0) missing.push_back("the impedance");
        if (!Trimmed(utility_).empty() && main_.primaryVolts <= 0)
            missing.push_back("the primary voltage");
        if (missing.empty() && main_.secondaryCurrent <= 0)
            missing.push_back("the secondary current (the transformer layout works it out)");
        if (missing.empty()) {
            readout_.source =
                "The utility fault current is not usable: " + std::string(kUtilityProblem) + ".";
            return;
        }
        std::string list;
        for (std::size_t i = 0; i < missing.size(); ++i)
            list += std::string(i == 0 ? "" : ", ") + std::string(missing[i]);
        readout_.source = "No transformer to start from: the main window has no " + list + ".";
        return;
    }
    const TerminalCurrents terminals = TerminalFaultCurrents(*s);
    const double motors = s->secondaryCurrent * kMotorContribution;
    if (!Usable(terminals.lineToLine) || !Usable(terminals.lineToNeutral) || !Usable(motors)) {
        readout_.source =
            "The main window's transformer figures are out of range for a fault "
            "calculation.";
        return;
    }
    readout_.source = Grouped(s->ratingVA / 1000, 3) + " kVA " + std::string(PhaseWords(s->phase)) +
                      ", " + Grouped(s->secondaryVolts, 2) + " V secondary, " +
                      Grouped(s->impedancePercent, 2) + " % impedance: ";
    if (s->phase == Phase::Single) {
        readout_.source += Amperes(terminals.lineToLine) + " line to line at the terminals (" +
                           Amperes(terminals.lineToNeutral) + " line to neutral)";
    } else {
        readout_.source += Amperes(terminals.lineToLine) + " at the terminals";
    }
    if (s->utility)
        readout_.source += ", from " + Amperes(s->utility->primaryAmps) + " available at the " +
                           Grouped(s->utility->primaryVolts, 2) + " V primary";
    motors_ = "Motor contribution, added at every point: 4 × " + Grouped(s->secondaryCurrent, 2) +
              " A full-load = " + Amperes(motors);

    for (int k = 1; k <= kPanelPoints; ++k) {
        const std::optional<ConductorRun> r = run(k);
        if (!r) break;
        runs_.push_back(*r);
    }
    faults_ = WalkRuns(*s, runs_);
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        const PointFault& f = faults_[i];
        auto& shown = readout_.results[i];
        shown[0] = Amperes(f.lineToLine);
        shown[1] = s->phase == Phase::Single ? Amperes(f.lineToNeutral) : "";
        shown[2] = Amperes(f.withMotors);
    }
}

std::string PanelsSheet::caption(PanelCtl c) const {
    switch (c.field) {
        case PanelField::Source:
            return readout_.source;
        case PanelField::Motors:
            return motors_;
        case PanelField::Fault:
        case PanelField::FaultLN:
        case PanelField::FaultM: {
            const std::size_t column = c.field == PanelField::Fault     ? 0
                                       : c.field == PanelField::FaultLN ? 1
                                                                        : 2;
            return c.point > 0 ? readout_.results[c.point - 1][column] : "";
        }
        default:
            return std::string(PanelSpec(c).initial);
    }
}

std::string PanelsSheet::record(std::string_view date) const {
    const bool single = main_.phase == Phase::Single;
    std::string out = "Fault current at panels\n";
    out += "Date of calculation: " + std::string(date) + "\n";
    out += "Transformer: " + readout_.source + "\n";
    out += "Source: ";
    const std::string_view utility = Trimmed(utility_);
    out += utility.empty() ? std::string("unlimited (infinite bus) at the primary")
                           : OneLine(utility) + " A available at the primary";
    out += "\n";
    out += "Method: point-to-point; conductor constants for three single conductors, 600 V\n";
    out += (motors_.empty() ? std::string("Motor contribution: none computed") : motors_) + "\n";
    out += "Points:\n";
    for (int k = 1; k <= kPanelPoints; ++k) {
        const Point& p = points_[static_cast<std::size_t>(k - 1)];
        const auto i = static_cast<std::size_t>(k - 1);
        out += std::to_string(k) + ". " + OneLine(p.name) + ": ";
        if (i >= faults_.size()) {
            out += Trimmed(p.length).empty() ? "no run entered\n" : "not computed\n";
            continue;
        }
        const ConductorRun& r = runs_[i];
        const PointFault& f = faults_[i];
        out += Grouped(r.lengthFeet, 2) + " ft, " + std::to_string(r.sets) +
               (r.sets == 1 ? " set of " : " sets of ") + std::string(kSizeNames[p.size]) + " " +
               (p.metal == 0 ? "copper" : "aluminum") + " in " +
               (p.raceway == 0 ? "steel" : "non-magnetic") + " raceway (C " +
               Grouped(r.constant, 0) + "); f " + Grouped(f.f, 3) + ", M " + Grouped(f.m, 3) +
               "; " + Amperes(f.lineToLine) +
               (single ? " line to line; " : " three-phase bolted; ");
        if (single) out += Amperes(f.lineToNeutral) + " line to neutral; ";
        out += Amperes(f.withMotors) + " with motors\n";
    }
    for (std::size_t i = 0; i < faults_.size(); ++i) {
        const PointFault& f = faults_[i];
        const double most = std::max({f.lineToLine, f.lineToNeutral, f.withMotors});
        out += "\n---- Label: " + OneLine(points_[i].name) + " ----\n";
        out += "Maximum available fault current: " + Amperes(most) + "\n";
        out += "Date of calculation: " + std::string(date) + "\n";
    }
    return out;
}

std::string SpokenChange(const PanelsReadout& before, const PanelsReadout& after,
                         const PanelsSheet& sheet) {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    if (after.source != before.source) add(after.source + ".");
    if (!after.utilityProblem.empty() && after.utilityProblem != before.utilityProblem)
        add("Utility fault current: " + after.utilityProblem + ".");
    static constexpr std::array<std::string_view, 3> kWhat{"", "line to neutral ", "with motors "};
    for (std::size_t i = 0; i < kPanelPoints; ++i) {
        const auto k = static_cast<std::uint8_t>(i + 1);
        const std::string name = sheet.text({PanelField::Name, k});
        for (std::size_t j = 0; j < 2; ++j)
            if (!after.problems[i][j].empty() && after.problems[i][j] != before.problems[i][j])
                add(name + (j == 0 ? " length: " : " sets: ") + after.problems[i][j] + ".");
        if (after.results[i] == before.results[i]) continue;
        if (after.results[i][0].empty()) {
            add(name + ": no result.");
            continue;
        }
        std::string part = name + ":";
        for (std::size_t j = 0; j < 3; ++j)
            if (!after.results[i][j].empty())
                part +=
                    std::string(j == 0 ? " " : ", ") + std::string(kWhat[j]) + after.results[i][j];
        add(part + ".");
    }
    return out;
}

}  // namespace tarvik
