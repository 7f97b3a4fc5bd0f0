#include "study/study_snapshot.h"

#include "study/study_checks.h"

namespace tarvik {

namespace {
// An input as a study keeps it: a box's text cleaned, a chosen item by its text, a feeder by
// its point's number.
std::string Kept(const PanelFieldSpec& spec, const InputValue& value) {
    switch (spec.input) {
        case InputKind::Text:
        case InputKind::Number:
            return KeptPanelText(spec.field, value.text);
        case InputKind::Feeder:
            return std::to_string(value.item.value_or(0));
        default:
            // A combo box's items are the same for every point: no list is made for each.
            return value.item ? std::string(PanelsSheet::Items(spec.field)[*value.item])
                              : std::string();
    }
}
// A study's text as the sheet keeps the input.
InputValue Held(const PanelFieldSpec& spec, const std::string& text) {
    InputValue v;
    switch (spec.input) {
        case InputKind::Text:
        case InputKind::Number:
            v.text = text;
            break;
        case InputKind::Feeder:
            v.item = FeederNumber(text);
            break;
        default:
            // An item it does not name is none; the sheet takes the box's first for it.
            v.item = PanelsSheet::FindItem(spec.field, text);
    }
    return v;
}
}  // namespace

SheetInputs InputsOf(const Study& study) {
    SheetInputs in;
    for (int slot = 0; slot < kWindowInputCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        in.window[i] = Held(WindowInputSpec(slot), study.window.inputs[i]);
    }
    in.calculatedOn = study.calculated;
    in.points.resize(study.points.size());
    for (std::size_t k = 0; k < study.points.size(); ++k)
        for (int slot = 0; slot < kPointInputCount; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            in.points[k][i] = Held(PointInputSpec(slot), study.points[k].inputs[i]);
        }
    return in;
}

Study StudyOf(const PanelsSheet& sheet) {
    Study s;
    for (int slot = 0; slot < kWindowInputCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        const PanelFieldSpec& spec = WindowInputSpec(slot);
        s.window.inputs[i] = Kept(spec, sheet.windowInputs()[i]);
    }
    s.calculated = sheet.calculatedOn();
    s.points.resize(static_cast<std::size_t>(sheet.points()));
    for (int k = 1; k <= sheet.points(); ++k) {
        StudyPoint& p = s.points[static_cast<std::size_t>(k - 1)];
        for (int slot = 0; slot < kPointInputCount; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            const PanelFieldSpec& spec = PointInputSpec(slot);
            p.inputs[i] = Kept(spec, sheet.pointInputs(k)[i]);
        }
    }
    return s;
}

}  // namespace tarvik
