#include "logic/results_line.h"

#include <array>
#include <string_view>

#include "core/text_trim.h"
#include "logic/figure_units.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
// One figure: the control whose caption names it (its frame, or the multiplier button that
// says which overload it is) and the control that shows it. Its unit is the one it is shown
// with (figure_units.h).
struct Figure {
    Ctl name;
    Ctl value;
};
constexpr std::array kCompactFigures{
    Figure{Ctl::Frame3D1, Ctl::V},      Figure{Ctl::Frame3D2, Ctl::A},
    Figure{Ctl::Frame3D4, Ctl::Factor}, Figure{Ctl::Frame3D3, Ctl::W},
    Figure{Ctl::Command1, Ctl::A1},
};
constexpr std::array kTransformerFigures{
    Figure{Ctl::Frame3D6, Ctl::V2},    Figure{Ctl::Frame3D7, Ctl::A2},
    Figure{Ctl::CommandSC, Ctl::A2M},  Figure{Ctl::ImpedFrame, Ctl::Imped},
    Figure{Ctl::SSFrame2, Ctl::Fault},
};

std::string Shown(const WindowOps& ops, Ctl c) {
    return Spec(c).kind == Kind::TextBox ? ops.text(c) : ops.caption(c);
}

// A figure the window shows nothing for (a power not worked out yet) is left out.
void Append(std::string& out, const WindowOps& ops, const Figure& f) {
    const std::string value(TrimmedOf(Shown(ops, f.value)));
    if (value.empty()) return;
    const std::string unit = UnitOf(f.value, [&ops](Ctl label) { return ops.caption(label); });
    out += "; " + std::string(TrimmedOf(ops.caption(f.name))) + " " + value;
    if (!unit.empty()) out += " " + unit;
}
}  // namespace

std::string ResultsLine(const WindowOps& ops) {
    const Ctl phase = SelectedPhase(ops) == Phase::Single ? Ctl::SPh : Ctl::TPh;
    std::string out = ops.caption(phase);
    for (const Figure& f : kCompactFigures) Append(out, ops, f);
    if (IsTransformerLayout(ops))
        for (const Figure& f : kTransformerFigures) Append(out, ops, f);
    return out;
}

}  // namespace tarvik
