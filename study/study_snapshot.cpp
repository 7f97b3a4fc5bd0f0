#include "study/study_snapshot.h"

#include "study/study_checks.h"

namespace tarvik {

namespace {
using enum PanelField;

std::string KeptMainText(MainField field, const std::string& text) {
    return MainTextProblem(field, text) ? std::string() : text;
}

std::string Item(const PanelsSheet& sheet, PanelCtl combo) {
    return std::string(PanelsSheet::Items(combo.field)[sheet.chosen(combo)]);
}

std::string Text(const PanelsSheet& sheet, PanelCtl box) {
    return KeptPanelText(box.field, sheet.text(box));
}
}  // namespace

Study StudyOf(const PanelsSheet& sheet, const MainTexts& main) {
    Study s;
    s.phase = main.phase;
    s.primaryVolts = KeptMainText(MainField::PrimaryVolts, main.primaryVolts);
    s.secondaryVolts = KeptMainText(MainField::SecondaryVolts, main.secondaryVolts);
    s.rating = KeptMainText(MainField::Rating, main.rating);
    s.impedance = KeptMainText(MainField::Impedance, main.impedance);
    s.project = Text(sheet, {Project, 0});
    s.preparedBy = Text(sheet, {PreparedBy, 0});
    s.utility = Text(sheet, {Utility, 0});
    s.utilitySource = Text(sheet, {PanelField::UtilitySource, 0});
    s.loadPowerFactor = Text(sheet, {LoadPF, 0});
    s.motorLoad = Text(sheet, {MotorLoad, 0});
    s.tolerance = Item(sheet, {Tolerance, 0});
    if (const auto secondary = sheet.secondaryChoice())
        s.secondary = std::string(PanelsSheet::Items(Secondary)[*secondary]);
    for (std::uint8_t k = 1; k <= kPanelPoints; ++k) {
        StudyPoint& p = s.points[k - 1U];
        p.name = Text(sheet, {Name, k});
        p.length = Text(sheet, {Length, k});
        p.sets = Text(sheet, {Sets, k});
        p.load = Text(sheet, {Load, k});
        p.size = Item(sheet, {Size, k});
        p.metal = Item(sheet, {Metal, k});
        p.raceway = Item(sheet, {Raceway, k});
        p.rating = Item(sheet, {Rating, k});
    }
    return s;
}

}  // namespace tarvik
