#include "logic/results_line.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/text_trim.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
// One figure: the frame that names it, the control that shows it, and its unit (a label's
// caption, or a fixed text).
struct Figure {
    Ctl frame;
    Ctl value;
    std::optional<Ctl> unitLabel;
    std::string_view unit;
};
constexpr std::array kCompactFigures{
    Figure{Ctl::Frame3D1, Ctl::V, Ctl::Label1, ""},
    Figure{Ctl::Frame3D2, Ctl::A, Ctl::Label3, ""},
    Figure{Ctl::Frame3D4, Ctl::Factor, std::nullopt, ""},
    Figure{Ctl::Frame3D3, Ctl::W, Ctl::VA, ""},
};
constexpr std::array kTransformerFigures{
    Figure{Ctl::Frame3D6, Ctl::V2, Ctl::Label2, ""},
    Figure{Ctl::Frame3D7, Ctl::A2, Ctl::Label4, ""},
    Figure{Ctl::ImpedFrame, Ctl::Imped, std::nullopt, "%"},
    Figure{Ctl::SSFrame2, Ctl::Fault, std::nullopt, "A"},
};

std::string Shown(const WindowOps& ops, Ctl c) {
    return Spec(c).kind == Kind::TextBox ? ops.text(c) : ops.caption(c);
}

// A figure the window shows nothing for (a power not worked out yet) is left out.
void Append(std::string& out, const WindowOps& ops, const Figure& f) {
    const std::string value(TrimmedOf(Shown(ops, f.value)));
    if (value.empty()) return;
    std::string unit =
        f.unitLabel ? std::string(TrimmedOf(ops.caption(*f.unitLabel))) : std::string(f.unit);
    out += "; " + std::string(TrimmedOf(ops.caption(f.frame))) + " " + value;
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
