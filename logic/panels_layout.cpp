/*
 * Looks up the window's table for a control's row, its place, its script name and its spoken name,
 * and finds a control by its name; each lookup goes through FieldSpec.
 */
#include "logic/panels_layout.h"

namespace tarvik {

namespace {
constexpr std::string_view kPrefix = "Panels.";

const PanelFieldSpec* FieldSpec(PanelField field) {
    for (const PanelFieldSpec& spec : kWindowFields)
        if (spec.field == field) return &spec;
    for (const PanelFieldSpec& spec : kPointFields)
        if (spec.field == field) return &spec;
    return nullptr;
}
}  // namespace

PanelFieldSpec PanelSpec(PanelCtl c) {
    // The pointer from FieldSpec is dereferenced as it comes, so each PanelField needs a row in
    // one of the two tables.
    PanelFieldSpec spec = *FieldSpec(c.field);
    // Point 1 keeps the table's place; point 3 sits 2 × 840 = 1680 twips lower.
    if (c.point > 0) spec.top += (c.point - 1) * kPointStep;
    return spec;
}

std::string PanelName(PanelCtl c) {
    std::string name(FieldSpec(c.field)->name);
    if (c.point > 0) name += std::to_string(c.point);
    return name;
}

std::optional<PanelCtl> FindPanelControl(std::string_view name) {
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    for (int i = 0; i < kPanelControlCount; ++i) {
        const PanelCtl c = PanelAt(i);
        if (PanelName(c) == name) return c;
    }
    return std::nullopt;
}

std::string PanelSpokenName(PanelCtl c) {
    const PanelFieldSpec& spec = *FieldSpec(c.field);
    std::string spoken = spec.spoken.empty() ? std::string(spec.initial) : std::string(spec.spoken);
    if (c.point > 0) spoken = "Point " + std::to_string(c.point) + " " + spoken;
    return spoken;
}

}  // namespace tarvik
