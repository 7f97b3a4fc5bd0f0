#include "report/panels_csv.h"

#include <array>
#include <cmath>

#include "core/number_reading.h"
#include "core/number_writing.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;

constexpr PanelCtl At(PanelField field, int point) {
    return {field, static_cast<std::uint8_t>(point)};
}

constexpr std::string_view kLineEnd = "\r\n";
// The header of the line-to-line column follows the window's (three-phase bolted or
// single-phase line to line); the others are fixed.
constexpr std::string_view kHeadBefore =
    "Point,Name,Length (ft),Sets,Size,Metal,Conduit,Interrupting rating,Load (A),";
constexpr std::string_view kHeadAfter =
    ",To neutral (A),With motors (A),Equipment duty,Voltage drop";

// A cell as RFC 4180 has it: quoted, with its quotes doubled, only when it holds a comma, a
// quote, CR or LF.
std::string Cell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A text the user typed, kept from being read as a formula: a spreadsheet runs a cell that
// begins with =, +, -, @ (or a tab or CR) as one, so such a text gets a leading apostrophe,
// which the spreadsheet hides. A number as typed ("-5") is left alone: it is no formula, and
// the apostrophe would turn it into text.
std::string Typed(std::string_view text) {
    const std::string_view t = Trimmed(text);
    const bool signedNumber =
        !t.empty() && (t.front() == '-' || t.front() == '+') && IsNumericText(t.substr(1));
    if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos &&
        !signedNumber)
        return Cell("'" + std::string(text));
    return Cell(text);
}

// A number box: the number when the window can use it ("1,500" is written 1500, for a
// spreadsheet to read); what was typed when it cannot; empty when the box is.
std::string NumberBox(const PanelsSheet& sheet, PanelCtl box) {
    const std::string_view t = Trimmed(sheet.text(box));
    if (t.empty()) return "";
    if (sheet.problem(box).empty())
        if (const std::optional<double> v = TextToNumber(t)) return NumberToText(*v);
    return Typed(t);
}

// A fault current in whole amperes, as the window rounds it (8978 for "8,978 A").
std::string Amperes(double amps) {
    return NumberToText(std::round(amps));
}

std::string Item(const PanelsSheet& sheet, PanelField combo, int point) {
    return Cell(PanelsSheet::Items(combo)[sheet.chosen(At(combo, point))]);
}
}  // namespace

std::string PanelsCsv(const PanelsSheet& sheet) {
    std::string head = sheet.caption(At(HeadFault, 0));  // "Line to line, A"
    if (head.ends_with(", A")) head = head.substr(0, head.size() - 3) + " (A)";
    std::string out = std::string(kHeadBefore) + Cell(head) + std::string(kHeadAfter);
    out += kLineEnd;
    const PanelsReadout& readout = sheet.readout();
    for (int k = 1; k <= kPanelPoints; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const bool computed = k <= sheet.computedPoints();
        const std::array<std::string, 14> cells{
            std::to_string(k),
            Typed(sheet.pointName(k)),
            NumberBox(sheet, At(Length, k)),
            NumberBox(sheet, At(Sets, k)),
            Item(sheet, Size, k),
            Item(sheet, PanelField::Metal, k),
            Item(sheet, PanelField::Raceway, k),
            Item(sheet, Rating, k),
            NumberBox(sheet, At(Load, k)),
            computed ? Amperes(sheet.faults()[i].lineToLine) : "",
            computed && !readout.results[i][1].empty() ? Amperes(sheet.faults()[i].lineToNeutral)
                                                       : "",
            computed ? Amperes(sheet.faults()[i].withMotors) : "",
            Cell(readout.results[i][3]),
            Cell(readout.results[i][4]),
        };
        for (std::size_t c = 0; c < cells.size(); ++c) out += (c > 0 ? "," : "") + cells[c];
        out += kLineEnd;
    }
    return out;
}

}  // namespace tarvik
