#include "report/panels_csv.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/interrupting_rating.h"
#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/voltage_drop.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;

constexpr PanelCtl At(PanelField field, int point) {
    return {field, static_cast<std::uint16_t>(point)};
}

constexpr std::string_view kLineEnd = "\r\n";
// Before the inputs, the record's header: whose study it is and when its figures were worked
// out; the inputs' columns come from the layout's table, the results' from kResultColumns.
constexpr std::string_view kHeadBefore = "Project,Date of calculation,Point";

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

// A point's input in its column: a name as typed (kept from a formula), a number as the
// window reads it, a chosen item.
std::string InputCell(const PanelsSheet& sheet, const PanelFieldSpec& spec, int point) {
    const PanelCtl box = At(spec.field, point);
    switch (spec.input) {
        case InputKind::Number:
            return NumberBox(sheet, box);
        case InputKind::Choice:
        case InputKind::FollowedChoice:
        case InputKind::Feeder:
            // The rating as its figure in kA, empty for none.
            if (spec.field == Rating) {
                const std::size_t rating = sheet.chosen(box);
                return rating == 0 ? std::string()
                                   : std::to_string(kInterruptingRatingsKA[rating - 1]);
            }
            return Cell(sheet.items(box)[sheet.chosen(box)]);
        default:
            // A point's name reads "Point k" when none is typed.
            return Typed(spec.field == Name ? sheet.pointName(point) : sheet.text(box));
    }
}
// The verdict as a word: the rating holds or fails; without one, a rating is needed.
std::string_view VerdictWord(const PointDuty& duty) {
    if (duty.rating == 0) return "needs";
    return duty.holds ? "holds" : "FAILS";
}

// Why a point in use shows no figure, or no drop, or holds no rating of the list; "".
std::string NoteOf(const PointResult& r) {
    std::vector<std::string> notes;
    if (!r.figures) {
        notes.push_back("No figures: " + r.figures.problem());
    } else {
        if (r.duty && r.duty->rating == 0 && !r.duty->neededKA)
            notes.push_back("No rating of the list holds it: " + DutyText(*r.duty));
        if (!r.drop && !r.drop.problem().empty()) notes.push_back(r.drop.problem());
    }
    std::string out;
    for (const std::string& note : notes) out += (out.empty() ? "" : "; ") + note;
    return Cell(out);
}

// A column of a point's results, after its inputs: its head and its cell. The figures are
// the window's, each a plain number: the drop as the window shows it, to two decimals, so
// that what a reader sums is what the record says.
struct ResultColumn {
    std::string_view head;  // "" for the line-to-line column, headed as the window heads it
    std::string (*cell)(const PointResult&);
};
// What of the point's results a cell is written from; nullptr where the window shows nothing.
const PointFigures* FiguresOf(const PointResult& r) {
    return r.figures ? &r.figures.value() : nullptr;
}
const PointDuty* DutyOf(const PointResult& r) {
    return r.figures && r.duty ? &*r.duty : nullptr;
}
const PointDrop* DropOf(const PointResult& r) {
    return r.figures && r.drop ? &r.drop.value() : nullptr;
}
static_assert(kFeederDropAdvicePercent == 3, "the head of the drop's mark names the advice");
constexpr std::array kResultColumns{
    // The voltage of the point's level: a transformer's secondary's for a transformer point.
    ResultColumn{"Voltage (V)",
                 [](const PointResult& r) {
                     const PointFigures* f = FiguresOf(r);
                     return f ? NumberToText(f->shownLevel.volts) : std::string();
                 }},
    ResultColumn{"",
                 [](const PointResult& r) {
                     const PointFigures* f = FiguresOf(r);
                     return f ? Amperes(f->fault.lineToLine) : std::string();
                 }},
    ResultColumn{"To neutral (A)",
                 [](const PointResult& r) {
                     const PointFigures* f = FiguresOf(r);
                     return f && f->lineToNeutral ? Amperes(f->fault.lineToNeutral) : std::string();
                 }},
    ResultColumn{"With motors (A)",
                 [](const PointResult& r) {
                     const PointFigures* f = FiguresOf(r);
                     return f ? Amperes(f->fault.withMotors) : std::string();
                 }},
    ResultColumn{"Duty (%)",
                 [](const PointResult& r) {
                     const PointDuty* d = DutyOf(r);
                     return d && d->rating != 0 ? std::to_string(d->percent) : std::string();
                 }},
    ResultColumn{"Verdict",
                 [](const PointResult& r) {
                     const PointDuty* d = DutyOf(r);
                     return d ? std::string(VerdictWord(*d)) : std::string();
                 }},
    ResultColumn{"Rating needed (kA)",
                 [](const PointResult& r) {
                     const PointDuty* d = DutyOf(r);
                     return d && d->neededKA ? std::to_string(*d->neededKA) : std::string();
                 }},
    ResultColumn{"Voltage drop (V)",
                 [](const PointResult& r) {
                     const PointDrop* d = DropOf(r);
                     return d ? FixedFigure(d->volts, kDropDecimals) : std::string();
                 }},
    ResultColumn{"Voltage drop (%)",
                 [](const PointResult& r) {
                     const PointDrop* d = DropOf(r);
                     return d ? FixedFigure(d->percent, kDropDecimals) : std::string();
                 }},
    // The mark beside the shown percentage.
    ResultColumn{"Over 3 %",
                 [](const PointResult& r) {
                     const PointDrop* d = DropOf(r);
                     return d ? std::string(d->high ? "yes" : "no") : std::string();
                 }},
    ResultColumn{"Note", NoteOf},
};
}  // namespace

std::string PanelsCsv(const PanelsSheet& sheet, std::string_view date) {
    std::string lineToLine = sheet.caption(At(HeadFault, 0));  // "Line to line, A"
    if (lineToLine.ends_with(", A"))
        lineToLine = lineToLine.substr(0, lineToLine.size() - 3) + " (A)";
    std::string out(kHeadBefore);
    for (int slot = 0; slot < kPointInputCount; ++slot)
        out += "," + Cell(PointInputSpec(slot).column);
    for (const ResultColumn& column : kResultColumns)
        out += "," + Cell(column.head.empty() ? lineToLine : column.head);
    out += kLineEnd;
    const std::string project = Typed(OneLine(sheet.text(At(Project, 0))));
    for (int k = 1; k <= sheet.points(); ++k) {
        if (!sheet.inUse(k)) continue;
        out += project + "," + Cell(date) + "," + std::to_string(k);
        for (int slot = 0; slot < kPointInputCount; ++slot)
            out += "," + InputCell(sheet, PointInputSpec(slot), k);
        for (const ResultColumn& column : kResultColumns) out += "," + column.cell(sheet.result(k));
        out += kLineEnd;
    }
    return out;
}

}  // namespace tarvik
