#include "report/record_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/number_writing.h"
#include "logic/panels_record.h"
#include "logic/panels_words.h"
#include "logic/version.h"
#include "report/one_line_diagram.h"
#include "report/point_words.h"

namespace tarvik {

namespace {
using enum PanelField;
using MarkKind = PageMark::Kind;

// The page's text block: three-quarter-inch margins; the running head and foot in the margins.
constexpr double kMargin = 54;
constexpr double kTextWidth = kPageWidth - 2 * kMargin;
constexpr double kBottom = kPageHeight - kMargin;
constexpr double kHeadTop = 24;
constexpr double kFootTop = kPageHeight - 36;
constexpr double kMarginSize = 8;

constexpr double kTitleSize = 14;
constexpr double kHeadingSize = 11;
constexpr double kBodySize = 9;
constexpr double kTableSize = 7;
constexpr double kLabelNameSize = 11;
constexpr double kLabelSize = 9;

// The diagram laid out as wide as the window's, drawn scaled to the text block's width and as
// many of its lines to a page as fit, the rest on the next.
constexpr int kDiagramWidth = 14130;
constexpr double kTwipsPerPoint = 20;
// A line of the diagram holds a text of 11 points; drawn smaller by the scale.
constexpr double kDiagramFontSize = 11;
constexpr double kDiagramLineWidth = 0.75;
constexpr double kFailingLineWidth = 1.5;
constexpr double kRuleWidth = 0.4;
constexpr double kBoxWidth = 0.8;

// The table of points: each column's width in points and whether its figures line up at the
// right. The columns: point (with its feeder), run, the voltage of its level, C, f, M, the
// three fault currents, rating and verdict, drop.
struct TableColumn {
    double width;
    bool right;
};
constexpr std::array kColumns{
    TableColumn{58, false}, TableColumn{68, false}, TableColumn{26, true},  TableColumn{32, true},
    TableColumn{36, true},  TableColumn{34, true},  TableColumn{40, true},  TableColumn{40, true},
    TableColumn{42, true},  TableColumn{70, false}, TableColumn{58, false},
};
constexpr double kCellPadding = 2;

constexpr bool ColumnsFillTheWidth() {
    double total = 0;
    for (const TableColumn& c : kColumns) total += c.width;
    return total == kTextWidth;
}
static_assert(ColumnsFillTheWidth());

// The labels stand two to a row, each in its box.
constexpr double kLabelGap = 18;
constexpr double kLabelWidth = (kTextWidth - kLabelGap) / 2;
constexpr double kLabelPadding = 7;
constexpr double kLabelLineGap = 2;

// What the diagram's figures are, said under it.
constexpr std::string_view kDiagramKey =
    "Beside each point: its run, its label figure (the largest fault current there, with the "
    "motors) and its equipment's verdict, worked from that figure.";

// The block for a signature or seal and the revisions, on the first page.
constexpr double kSignatureHeight = 84;
constexpr int kRevisionRows = 3;

struct TableCell {
    std::string text;  // "\n" starts a new line
    bool bold = false;
    bool failing = false;
};
using TableRow = std::array<TableCell, kColumns.size()>;

constexpr PanelCtl At(PanelField field, int point) {
    return {field, static_cast<std::uint16_t>(point)};
}

// A name set apart from the words around it for the direction of writing: one in a
// right-to-left script takes no figure or colon that follows it into its own run ("لوحة: 20 ft"
// is not read "20 :لوحة ft").
std::string Isolated(std::string_view name) {
    return "\u2068" + std::string(name) + "\u2069";
}

std::shared_ptr<const PageText> Text(std::string_view text, double size,
                                     TextWeight weight = TextWeight::Regular, double width = 0,
                                     TextAlign align = TextAlign::Left, int mostLines = 0) {
    return std::make_shared<const PageText>(text, size, weight, width, align, mostLines);
}

// Lays out blocks down the pages: a block that does not fit below what is drawn goes to the
// top of the next page.
class Flow {
  public:
    Flow() : pages_(1) {}
    std::vector<RecordPage> pages() && { return std::move(pages_); }

    // The top of a block `height` points high, on a new page when it does not fit here.
    double place(double height) {
        if (y_ + height > kBottom && y_ > kMargin) newPage();
        const double top = y_;
        y_ += height;
        return top;
    }
    // Goes to the next page unless a block `height` points high fits below what is drawn.
    void keep(double height) {
        place(height);
        y_ -= height;
    }
    void space(double points) { y_ = std::min(y_ + points, kBottom); }
    double room() const { return kBottom - y_; }
    bool atTop() const { return y_ == kMargin; }
    void newPage() {
        pages_.emplace_back();
        y_ = kMargin;
    }

    void add(PageMark mark) { pages_.back().marks.push_back(std::move(mark)); }
    void begin(std::string tag) { add({.kind = MarkKind::TagBegin, .tag = std::move(tag)}); }
    void end(std::string tag) { add({.kind = MarkKind::TagEnd, .tag = std::move(tag)}); }
    void text(double x, double y, std::shared_ptr<const PageText> text,
              PageColour colour = PageColour::Black) {
        add({.kind = MarkKind::Text, .x = x, .y = y, .colour = colour, .text = std::move(text)});
    }
    void line(double x1, double y1, double x2, double y2, double width,
              PageColour colour = PageColour::Black) {
        add({.kind = MarkKind::Line,
             .x = x1,
             .y = y1,
             .w = x2 - x1,
             .h = y2 - y1,
             .lineWidth = width,
             .colour = colour});
    }
    void box(double left, double top, double width, double height, double lineWidth,
             PageColour colour = PageColour::Black) {
        add({.kind = MarkKind::Box,
             .x = left,
             .y = top,
             .w = width,
             .h = height,
             .lineWidth = lineWidth,
             .colour = colour});
    }

    // A paragraph wrapped to the text block's width, from the left margin, as the structure
    // element `tag`.
    void paragraph(std::string_view text, double size, std::string tag = "P",
                   TextWeight weight = TextWeight::Regular, PageColour colour = PageColour::Black) {
        std::shared_ptr<const PageText> shaped = Text(text, size, weight, kTextWidth);
        const double top = place(shaped->height());
        begin(tag);
        this->text(kMargin, top, std::move(shaped), colour);
        end(std::move(tag));
    }

  private:
    std::vector<RecordPage> pages_;
    double y_ = kMargin;
};

void Heading(Flow& flow, std::string_view text) {
    flow.space(kHeadingSize * 0.8);
    flow.keep(kHeadingSize * 4);  // a heading is not left alone at a page's foot
    flow.paragraph(text, kHeadingSize, "H2", TextWeight::Bold);
    flow.space(kHeadingSize * 0.3);
}

// The part of a line from (x1, y1) to (x2, y2) between the heights `from` and `to`; nullopt
// when none of it is.
struct Segment {
    double x1, y1, x2, y2;
};
std::optional<Segment> Clipped(Segment s, double from, double to) {
    if (s.y1 > s.y2) s = {s.x2, s.y2, s.x1, s.y1};
    if (s.y2 < from || s.y1 > to) return std::nullopt;
    const auto xAt = [&](double y) {
        return s.y2 == s.y1 ? s.x1 : s.x1 + (s.x2 - s.x1) * (y - s.y1) / (s.y2 - s.y1);
    };
    const double top = std::max(s.y1, from), bottom = std::min(s.y2, to);
    return Segment{xAt(top), top, xAt(bottom), bottom};
}

// The diagram's lines from twips `from` down to `to`, drawn with the top-left corner of that
// band at (left, top), scaled: the symbols and texts that lie in it, and the part of each
// connecting line that does. A text wider in the real font than its place is set smaller, so
// none runs into another. Each line's texts are one paragraph for a screen reader.
void DrawDiagram(Flow& flow, const std::vector<DiagramMark>& marks, int from, int to, double left,
                 double top, double scale) {
    const auto x = [&](double twips) { return left + twips * scale; };
    const auto y = [&](double twips) { return top + (twips - from) * scale; };
    const double size = kDiagramFontSize * scale * kTwipsPerPoint;
    int openRow = -1;
    const auto closeRow = [&] {
        if (openRow >= 0) flow.end("P");
        openRow = -1;
    };
    for (const DiagramMark& m : marks) {
        if (m.kind != DiagramMark::Kind::Line && (m.top < from || m.top >= to)) continue;
        const PageColour colour = m.failing ? PageColour::Red : PageColour::Black;
        const double lineWidth = m.failing ? kFailingLineWidth : kDiagramLineWidth;
        switch (m.kind) {
            case DiagramMark::Kind::Line: {
                const std::optional<Segment> part = Clipped(
                    {static_cast<double>(m.left), static_cast<double>(m.top),
                     static_cast<double>(m.left + m.width), static_cast<double>(m.top + m.height)},
                    from, to);
                if (part && (part->x1 != part->x2 || part->y1 != part->y2))
                    flow.line(x(part->x1), y(part->y1), x(part->x2), y(part->y2), lineWidth,
                              colour);
                break;
            }
            case DiagramMark::Kind::Box:
                flow.box(x(m.left), y(m.top), m.width * scale, m.height * scale, lineWidth, colour);
                break;
            case DiagramMark::Kind::Circle:
                flow.add({.kind = MarkKind::Circle,
                          .x = x(m.left),
                          .y = y(m.top),
                          .w = m.width * scale,
                          .h = m.height * scale,
                          .lineWidth = lineWidth,
                          .colour = colour});
                break;
            case DiagramMark::Kind::Text: {
                const int row = m.top / kDiagramRowHeight;
                if (row != openRow) {
                    closeRow();
                    flow.begin("P");
                    openRow = row;
                }
                const TextWeight weight = m.bold ? TextWeight::Bold : TextWeight::Regular;
                const double room = m.width * scale;
                std::shared_ptr<const PageText> text = Text(m.text, size, weight);
                if (text->inkWidth() > room)
                    text = Text(m.text, size * room / text->inkWidth() * 0.98, weight);
                const double width = text->inkWidth();
                const double at = m.align == DiagramMark::Align::Left ? x(m.left)
                                  : m.align == DiagramMark::Align::Right
                                      ? x(m.left) + room - width
                                      : x(m.left) + (room - width) / 2;
                const double textTop = y(m.top) + (m.height * scale - text->height()) / 2;
                flow.text(at, textTop, std::move(text), colour);
                break;
            }
        }
    }
    closeRow();
}

// The diagram down the pages, as many of its lines on each as fit below what is drawn; a page
// breaks between two lines, never through one.
void DrawDiagramPages(Flow& flow, const DiagramLayout& layout) {
    const double scale = kTextWidth / layout.width;
    const double line = kDiagramRowHeight * scale;
    const int lines = layout.height / kDiagramRowHeight;
    int from = 0;
    flow.begin("Div");
    while (from < lines) {
        const int fit = static_cast<int>(flow.room() / line);
        if (fit <= 0) {
            flow.newPage();
            continue;
        }
        const int to = std::min(lines, from + fit);
        const double top = flow.place((to - from) * line);
        DrawDiagram(flow, layout.marks, from * kDiagramRowHeight, to * kDiagramRowHeight, kMargin,
                    top, scale);
        from = to;
    }
    flow.end("Div");
}

TableRow HeadRow(const PanelsSheet& sheet) {
    const auto head = [](std::string text) { return TableCell{std::move(text), true}; };
    return {head("Point"),
            head("Run"),
            head("V"),
            head("C"),
            head("f"),
            head("M"),
            head(sheet.caption(At(HeadFault, 0))),
            head(sheet.caption(At(HeadFaultLN, 0))),
            head(sheet.caption(At(HeadFaultM, 0))),
            head("Rating: duty"),
            head("Voltage drop")};
}

// What a point is fed from, numbered as the window's list numbers it: "from 1. MSB".
std::string FedFromText(const PanelsSheet& sheet, int point) {
    const int feeder = sheet.feederOf(point);
    if (feeder == 0) return sheet.serviceSource() ? "from the service" : "from the transformer";
    return "from " + std::to_string(feeder) + ". " + Isolated(sheet.pointName(feeder));
}

// A factor of a point: the run's, and its line-to-neutral walk's where its level has one; for
// a transformer point, then its step's.
std::string FactorText(double run, std::optional<double> runNeutral, std::optional<double> step) {
    std::string out = FixedFigure(run, 3);
    if (runNeutral) out += "\nN " + FixedFigure(*runNeutral, 3);
    if (step) out += "\nT " + FixedFigure(*step, 3);
    return out;
}

TableRow PointRow(const PanelsSheet& sheet, int k) {
    const PointResult& result = sheet.result(k);
    const PointFigures& figures = result.figures.value();
    const PointFault& f = figures.fault;
    const bool neutral = figures.lineToNeutral;
    // A transformer point: C, f and M of its primary run, then f and M of its step; its
    // currents are at its secondary.
    const std::optional<TransformerStepFigures>& step = figures.step;
    const PointFault& run = step ? figures.runEnd : f;
    const bool runNeutral = step ? figures.level.lineToNeutral : neutral;
    const auto factor = [&](double PointFault::*of, double PointFault::*ofNeutral,
                            double TransformerStepFigures::*ofStep) {
        return FactorText(run.*of, runNeutral ? std::optional(run.*ofNeutral) : std::nullopt,
                          step ? std::optional((*step).*ofStep) : std::nullopt);
    };
    std::string runText = RunSentence(sheet, k);
    std::string volts = GroupedFigure(figures.level.volts, 2);
    if (figures.transformer) {
        runText += "\ntransformer " + PointTransformerSentence(sheet, k) + ", " +
                   GroupedFigure(figures.transformer->nameplateImpedance, 3) + " %";
        volts += "\nT " + GroupedFigure(figures.shownLevel.volts, 2);
    }
    const bool fails = result.duty && !result.duty->holds;
    const bool high = result.drop && result.drop->high;
    return {TableCell{std::to_string(k) + ". " + Isolated(sheet.pointName(k)) + "\n" +
                      FedFromText(sheet, k)},
            TableCell{runText},
            TableCell{volts},
            TableCell{GroupedFigure(figures.run.constant, 0)},
            TableCell{factor(&PointFault::f, &PointFault::fLN, &TransformerStepFigures::f)},
            TableCell{factor(&PointFault::m, &PointFault::mLN, &TransformerStepFigures::m)},
            TableCell{AmpereText(f.lineToLine)},
            TableCell{neutral ? AmpereText(f.lineToNeutral) : ""},
            TableCell{AmpereText(f.withMotors)},
            TableCell{VerdictWords(sheet, k), fails, fails},
            TableCell{result.drop ? DropText(result.drop.value()) : "not worked out", high, high}};
}

// A row of the table shaped for its columns, and its height.
struct ShapedRow {
    std::array<std::shared_ptr<const PageText>, kColumns.size()> cells;
    std::array<bool, kColumns.size()> failing{};
    double height = 0;
    bool head = false;
};

ShapedRow Shaped(const TableRow& row, bool head) {
    ShapedRow shaped;
    shaped.head = head;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        shaped.cells[c] =
            Text(row[c].text, kTableSize, row[c].bold ? TextWeight::Bold : TextWeight::Regular,
                 kColumns[c].width - 2 * kCellPadding,
                 kColumns[c].right ? TextAlign::Right : TextAlign::Left);
        shaped.failing[c] = row[c].failing;
        shaped.height = std::max(shaped.height, shaped.cells[c]->height());
    }
    shaped.height += 2 * kCellPadding;
    return shaped;
}

void DrawRow(Flow& flow, const ShapedRow& row, double top) {
    flow.begin("TR");
    double left = kMargin;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const char* tag = row.head ? "TH" : "TD";
        flow.begin(tag);
        flow.text(left + kCellPadding, top + kCellPadding, row.cells[c],
                  row.failing[c] ? PageColour::Red : PageColour::Black);
        flow.end(tag);
        left += kColumns[c].width;
    }
    flow.end("TR");
    flow.line(kMargin, top + row.height, kMargin + kTextWidth, top + row.height, kRuleWidth);
}

void DrawTable(Flow& flow, const PanelsSheet& sheet) {
    if (sheet.pointsWorkedOut() == 0) {
        flow.paragraph("No point has a fault current yet.", kBodySize);
        return;
    }
    const ShapedRow head = Shaped(HeadRow(sheet), true);
    flow.keep(head.height * 3);
    flow.begin("Table");
    DrawRow(flow, head, flow.place(head.height));
    bool neutral = false, transformer = false;
    for (int k = 1; k <= sheet.points(); ++k) {
        const Result<PointFigures>& figures = sheet.figures(k);
        if (!figures) continue;
        const ShapedRow row = Shaped(PointRow(sheet, k), false);
        // A row that goes on to the next page has the head above it there again.
        if (row.height > flow.room()) {
            flow.newPage();
            DrawRow(flow, head, flow.place(head.height));
        }
        DrawRow(flow, row, flow.place(row.height));
        neutral = neutral || figures->lineToNeutral || figures->level.lineToNeutral;
        transformer = transformer || figures->step.has_value();
    }
    flow.end("Table");
    flow.space(kBodySize * 0.5);
    std::string note =
        "V: the voltage of the point's level; C: conductor constant of the run; f and M: the "
        "point-to-point factors of the run";
    if (neutral) note += " (N: those of the line-to-neutral fault)";
    if (transformer)
        note += "; T: a transformer's step, and its secondary, where its fault currents are";
    flow.paragraph(note + ".", kBodySize);
}

std::string LineText(const RecordLine& line) {
    return line.label.empty() ? line.text : line.label + ": " + line.text;
}

// The block for the preparer's signature or seal, beside the revisions: a box to sign or seal
// in, and a table of revision, date and what changed with empty rows to fill in.
void DrawSignatureBlock(Flow& flow) {
    flow.space(kBodySize);
    const double top = flow.place(kSignatureHeight);
    const double half = kTextWidth / 2;
    flow.begin("Div");
    flow.box(kMargin, top, half - kLabelGap / 2, kSignatureHeight, kBoxWidth);
    flow.begin("P");
    flow.text(kMargin + 4, top + 3, Text("Signature or seal of the preparer", kBodySize));
    flow.end("P");
    const double left = kMargin + half + kLabelGap / 2;
    const double width = half - kLabelGap / 2;
    flow.box(left, top, width, kSignatureHeight, kBoxWidth);
    const double row = kSignatureHeight / (kRevisionRows + 1);
    constexpr std::array<double, 3> kRevisionColumns{0.2, 0.3, 0.5};  // shares of the width
    static_assert(kRevisionColumns[0] + kRevisionColumns[1] + kRevisionColumns[2] == 1.0);
    constexpr std::array<std::string_view, 3> kRevisionHeads{"Revision", "Date", "Change"};
    flow.begin("P");
    double at = left;
    for (std::size_t c = 0; c < kRevisionColumns.size(); ++c) {
        flow.text(at + 4, top + 3, Text(kRevisionHeads[c], kBodySize, TextWeight::Bold));
        at += width * kRevisionColumns[c];
        if (c + 1 < kRevisionColumns.size())
            flow.line(at, top, at, top + kSignatureHeight, kRuleWidth);
    }
    flow.end("P");
    for (int r = 1; r <= kRevisionRows; ++r)
        flow.line(left, top + r * row, left + width, top + r * row, kRuleWidth);
    flow.end("Div");
}

// The front matter: the title, who prepared it with what, then the assumptions.
void DrawFront(Flow& flow, const PanelsRecord& record, std::string_view title) {
    flow.paragraph(title, kTitleSize, "H1", TextWeight::Bold);
    flow.space(kBodySize * 0.4);
    for (const RecordLine& line : record.header)
        flow.paragraph(line.label + ": " + Isolated(line.text), kBodySize);
    flow.paragraph("Program: Tarvik " + std::string(TARVIK_VERSION_TEXT), kBodySize);
    DrawSignatureBlock(flow);
    Heading(flow, "Assumptions");
    for (const RecordLine& line : record.source) flow.paragraph(LineText(line), kBodySize);
    for (const RecordLine& line : record.methods) flow.paragraph(LineText(line), kBodySize);
}

void DrawCalculation(Flow& flow, const PanelsRecord& record) {
    if (record.points.empty()) flow.paragraph("No point has a fault current yet.", kBodySize);
    for (const RecordPoint& p : record.points) {
        flow.paragraph(std::to_string(p.number) + ". " + Isolated(p.name) + ": " + p.text,
                       kBodySize, "P", TextWeight::Regular,
                       p.failing ? PageColour::Red : PageColour::Black);
        flow.space(kBodySize * 0.3);
    }
}

// A label's texts shaped for its box, and the box's height.
struct ShapedLabel {
    std::shared_ptr<const PageText> name;
    std::vector<std::shared_ptr<const PageText>> lines;
    double height = 0;
};

ShapedLabel ShapeLabel(const PanelsRecord& record, const RecordLabel& label) {
    constexpr double inside = kLabelWidth - 2 * kLabelPadding;
    ShapedLabel shaped{Text(label.point, kLabelNameSize, TextWeight::Bold, inside), {}, 0};
    shaped.height = 2 * kLabelPadding + shaped.name->height() + kLabelLineGap;
    for (const std::string& line : PostedLabelLines(record, label)) {
        shaped.lines.push_back(Text(line, kLabelSize, TextWeight::Regular, inside));
        shaped.height += shaped.lines.back()->height() + kLabelLineGap;
    }
    return shaped;
}

void DrawLabel(Flow& flow, const ShapedLabel& label, double left, double top, double height) {
    flow.begin("Sect");
    flow.box(left, top, kLabelWidth, height, kBoxWidth);
    double y = top + kLabelPadding;
    flow.begin("H3");
    flow.text(left + kLabelPadding, y, label.name);
    flow.end("H3");
    y += label.name->height() + kLabelLineGap;
    for (const std::shared_ptr<const PageText>& line : label.lines) {
        flow.begin("P");
        flow.text(left + kLabelPadding, y, line);
        flow.end("P");
        y += line->height() + kLabelLineGap;
    }
    flow.end("Sect");
}

// The labels two to a row, each row kept on one page.
void DrawLabels(Flow& flow, const PanelsRecord& record) {
    if (record.labels.empty()) {
        flow.paragraph("No point has a label yet.", kBodySize);
        return;
    }
    for (std::size_t i = 0; i < record.labels.size(); i += 2) {
        const ShapedLabel first = ShapeLabel(record, record.labels[i]);
        std::optional<ShapedLabel> second;
        if (i + 1 < record.labels.size()) second = ShapeLabel(record, record.labels[i + 1]);
        const double height = std::max(first.height, second ? second->height : 0);
        const double top = flow.place(height);
        DrawLabel(flow, first, kMargin, top, height);
        if (second) DrawLabel(flow, *second, kMargin + kLabelWidth + kLabelGap, top, height);
        flow.space(kLabelGap);
    }
}

std::string ProjectOf(const PanelsRecord& record) {
    for (const RecordLine& line : record.header)
        if (line.label == "Project or site") return line.text;
    return "not given";
}

// The running head and foot of every page, once the number of pages is known.
void DrawMargins(std::vector<RecordPage>& pages, const PanelsRecord& record) {
    const std::string project = "Project or site: " + Isolated(ProjectOf(record));
    const std::string date = "Date of calculation: " + record.date;
    const std::string program = "Tarvik " + std::string(TARVIK_VERSION_TEXT);
    const std::string count = std::to_string(pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        std::vector<PageMark>& marks = pages[k].marks;
        const auto add = [&marks](double x, double y, std::shared_ptr<const PageText> text) {
            marks.push_back({.kind = MarkKind::Text, .x = x, .y = y, .text = std::move(text)});
        };
        add(kMargin, kHeadTop,
            Text(project, kMarginSize, TextWeight::Regular, kTextWidth * 0.62, TextAlign::Left, 2));
        add(kMargin + kTextWidth * 0.62, kHeadTop,
            Text(date, kMarginSize, TextWeight::Regular, kTextWidth * 0.38, TextAlign::Right, 1));
        add(kMargin, kFootTop,
            Text(program, kMarginSize, TextWeight::Regular, kTextWidth / 2, TextAlign::Left, 1));
        add(kMargin + kTextWidth / 2, kFootTop,
            Text("Page " + std::to_string(k + 1) + " of " + count, kMarginSize, TextWeight::Regular,
                 kTextWidth / 2, TextAlign::Right, 1));
        marks.push_back({.kind = MarkKind::Line,
                         .x = kMargin,
                         .y = kMargin - 6,
                         .w = kTextWidth,
                         .lineWidth = kRuleWidth});
    }
}

}  // namespace

std::vector<RecordPage> RecordPages(const PanelsSheet& sheet, std::string_view date,
                                    std::string_view title) {
    const PanelsRecord record = RecordOf(sheet, date);
    Flow flow;
    flow.begin("Document");
    DrawFront(flow, record, title);

    Heading(flow, "One-line diagram");
    DrawDiagramPages(flow, TreeDiagram(sheet, kDiagramWidth));
    flow.space(kBodySize * 0.5);
    flow.paragraph(kDiagramKey, kBodySize);

    Heading(flow, "Points");
    DrawTable(flow, sheet);

    Heading(flow, "Calculation of each point");
    DrawCalculation(flow, record);

    Heading(flow, "Labels");
    DrawLabels(flow, record);
    flow.end("Document");

    std::vector<RecordPage> pages = std::move(flow).pages();
    DrawMargins(pages, record);
    return pages;
}

}  // namespace tarvik
