// The unit of each figure the main window shows with one, for whatever says or writes the
// figure out of the window (the copied line, the sentences and names a screen reader hears):
// the caption of the label beside it, which may change (the power's W or VA), or a fixed
// text where that caption is no unit. The power factor has none.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/text_trim.h"
#include "logic/window_ops.h"

namespace tarvik {

struct FigureUnit {
    Ctl value;
    Ctl label;               // the unit label beside the value
    std::string_view fixed;  // the unit when the label's caption is none; empty: the caption
};
inline constexpr std::array kFigureUnits{
    FigureUnit{Ctl::V, Ctl::Label1, ""},
    FigureUnit{Ctl::V2, Ctl::Label2, ""},
    FigureUnit{Ctl::A, Ctl::Label3, ""},
    FigureUnit{Ctl::W, Ctl::VA, ""},
    FigureUnit{Ctl::Imped, Ctl::Label11, ""},
    FigureUnit{Ctl::A1, Ctl::Label8, ""},
    FigureUnit{Ctl::A2, Ctl::Label4, ""},
    FigureUnit{Ctl::A2M, Ctl::Label7, ""},
    // The label reads "SCA"; the figure is in amperes.
    FigureUnit{Ctl::Fault, Ctl::Label10, "A"},
};

// The place of `value`'s row in kFigureUnits; kFigureUnits.size() for a control shown without
// a unit. (An index, not a pointer: a pointer compared with nullptr is no constant expression
// in the sanitizers' builds.)
constexpr std::size_t FigureUnitIndex(Ctl value) {
    std::size_t i = 0;
    while (i < kFigureUnits.size() && kFigureUnits[i].value != value) ++i;
    return i;
}
// Whether `value` is shown with a unit.
constexpr bool HasFigureUnit(Ctl value) {
    return FigureUnitIndex(value) < kFigureUnits.size();
}
// The label that shows the unit of `value`; `value` itself for a control without one.
constexpr Ctl UnitLabelOf(Ctl value) {
    return HasFigureUnit(value) ? kFigureUnits[FigureUnitIndex(value)].label : value;
}

// The unit of `value` as said or written, given the unit label's caption now (`caption` maps
// a control to its caption); empty for a figure without one.
template <class Caption>
std::string UnitOf(Ctl value, const Caption& caption) {
    if (!HasFigureUnit(value)) return {};
    const FigureUnit& u = kFigureUnits[FigureUnitIndex(value)];
    if (!u.fixed.empty()) return std::string(u.fixed);
    const std::string shown(caption(u.label));
    return std::string(TrimmedOf(shown));
}

}  // namespace tarvik
