// What a screen reader is told of the window of the fault current at the panels once its
// results settle after an input.
#include "logic/panels_sheet.h"

namespace tarvik {

namespace {
using enum PanelField;
}  // namespace

std::string SpokenChange(const PanelsReadout& before, const PanelsReadout& after,
                         const PanelsSheet& sheet) {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    if (after.source != before.source)
        add(after.source.ends_with('.') ? after.source : after.source + ".");
    // A problem is said when it is new, or found in a new text ("-5" typed over "abc").
    for (int i = 0; i < kPanelControlCount; ++i) {
        const auto j = static_cast<std::size_t>(i);
        if (after.problems[j].empty() || (after.problems[j] == before.problems[j] &&
                                          after.problemTexts[j] == before.problemTexts[j]))
            continue;
        const PanelCtl box = PanelAt(i);
        const std::string field =
            box.point > 0 ? sheet.pointName(box.point) + " " + std::string(PanelSpec(box).spoken)
                          : PanelSpokenName(box);
        add(field + ": " + after.problems[j] + ".");
    }
    static constexpr std::array<std::string_view, 3> kWhat{"", "line to neutral ", "with motors "};
    for (std::size_t i = 0; i < kPanelPoints; ++i) {
        const auto k = static_cast<std::uint8_t>(i + 1);
        const std::string name = sheet.pointName(k);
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
        for (const std::string& check : after.spokenChecks[i])
            if (!check.empty()) part += ", " + check;
        add(part + ".");
    }
    return out;
}

}  // namespace tarvik
