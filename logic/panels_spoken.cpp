// What a screen reader is told of the window of the fault current at the panels once its
// results settle after an input.
#include <array>

#include "logic/panels_sheet.h"

namespace tarvik {

namespace {
using enum PanelField;
}  // namespace

std::string SpokenChange(const PanelsReadout& before, const PanelsReadout& after,
                         const PanelsSheet& sheet) {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!part.empty()) out += (out.empty() ? "" : " ") + part;
    };
    if (after.source != before.source)
        add(after.source.ends_with('.') ? after.source : after.source + ".");
    // A problem is said when it is new, or found in a new text ("-5" typed over "abc").
    static const std::string kNone;
    const auto sayProblems = [&](PanelCtl first, const auto& now, const auto& nowTexts,
                                 const auto* was, const auto* wasTexts, const auto& fields) {
        for (std::size_t j = 0; j < now.size(); ++j) {
            const std::string& wasProblem = was != nullptr ? (*was)[j] : kNone;
            const std::string& wasText = wasTexts != nullptr ? (*wasTexts)[j] : kNone;
            if (now[j].empty() || (now[j] == wasProblem && nowTexts[j] == wasText)) continue;
            const PanelCtl box{fields[j].field, first.point};
            const std::string field = box.point > 0 ? sheet.pointName(box.point) + " " +
                                                          std::string(PanelSpec(box).spoken)
                                                    : PanelSpokenName(box);
            add(field + ": " + now[j] + ".");
        }
    };
    sayProblems({PanelField::Project, 0}, after.problems, after.problemTexts, &before.problems,
                &before.problemTexts, kWindowFields);
    for (std::size_t i = 0; i < after.points.size(); ++i) {
        const PointReadout* was = i < before.points.size() ? &before.points[i] : nullptr;
        sayProblems({PanelField::Name, static_cast<std::uint16_t>(i + 1)}, after.points[i].problems,
                    after.points[i].problemTexts, was != nullptr ? &was->problems : nullptr,
                    was != nullptr ? &was->problemTexts : nullptr, kPointFields);
    }
    // The result labels of a point, in the order they are said.
    const auto labels = [](const PointTexts& t) {
        return std::array<const std::string*, 5>{&t.fault, &t.faultLN, &t.faultM, &t.duty, &t.drop};
    };
    const auto same = [&labels](const PointTexts& a, const PointTexts& b) {
        const auto x = labels(a), y = labels(b);
        for (std::size_t j = 0; j < x.size(); ++j)
            if (*x[j] != *y[j]) return false;
        return true;
    };
    static const PointTexts kNoTexts;
    // Each point that changed, as after one's own edit; a failing one first, since that is
    // what the electrician must act on.
    std::string failing, others;
    for (std::size_t i = 0; i < after.points.size(); ++i) {
        const PointTexts& now = after.points[i].texts;
        if (same(now, i < before.points.size() ? before.points[i].texts : kNoTexts)) continue;
        std::string& to = now.dutyFails ? failing : others;
        to += (to.empty() ? "" : " ") +
              SpokenPointResults(sheet.pointName(static_cast<int>(i) + 1), now);
    }
    add(failing);
    add(others);
    return out;
}

std::string SpokenPointResults(const std::string& name, const PointTexts& now) {
    if (now.fault.empty()) return name + ": no result.";
    std::string part = name + ": " + now.fault;
    if (!now.faultLN.empty()) part += ", line to neutral " + now.faultLN;
    part += ", with motors " + now.faultM;
    for (const std::string* check : {&now.spokenDuty, &now.spokenDrop})
        if (!check->empty()) part += ", " + *check;
    return part + ".";
}

std::string SpokenStudySummary(const std::string& heading, const PanelsReadout& readout,
                               const PanelsSheet& sheet) {
    std::string failing, high;
    for (std::size_t i = 0; i < readout.points.size(); ++i) {
        const PointTexts& t = readout.points[i].texts;
        if (!t.dutyFails && !t.dropHigh) continue;
        std::string& to = t.dutyFails ? failing : high;
        to += " " + SpokenPointResults(sheet.pointName(static_cast<int>(i) + 1), t);
    }
    if (failing.empty() && high.empty()) return heading + ". No point fails or is over 3 %.";
    return heading + "." + failing + high;
}

}  // namespace tarvik
