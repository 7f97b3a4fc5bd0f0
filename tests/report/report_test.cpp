#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "logic/nominal_voltage.h"
#include "logic/panels_record.h"
#include "logic/panels_words.h"
#include "logic/point_results.h"
#include "report/one_line_diagram.h"
#include "report/panels_csv.h"
#include "report/panels_pdf.h"
#include "report/point_words.h"
#include "report/record_layout.h"
#include "tests/report/building_example.h"
#include "tests/report/warehouse_example.h"

namespace tarvik {
namespace {

using enum PanelField;
using MarkKind = DiagramMark::Kind;

constexpr PanelCtl At(PanelField f, int point) {
    return {f, static_cast<std::uint16_t>(point)};
}

// Reads CSV as RFC 4180 writes it: records ended by CR LF, quoted fields with doubled quotes.
// Fails the test on a bare LF or an unbalanced quote.
std::vector<std::vector<std::string>> ReadCsv(std::string_view csv) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field";
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::exchange(field, ""));
        } else if (c == '\r') {
            EXPECT_EQ(csv.substr(i, 2), "\r\n");
            rows.back().push_back(std::exchange(field, ""));
            rows.emplace_back();
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "a line ended without CR";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(rows.back().empty() && field.empty()) << "the last line has no CR LF";
    rows.pop_back();
    return rows;
}

// The place of the column headed `head` in the CSV's first row; fails the test without one.
std::size_t ColumnOf(const std::vector<std::string>& heads, std::string_view head) {
    const auto at = std::find(heads.begin(), heads.end(), head);
    EXPECT_NE(at, heads.end()) << head;
    return static_cast<std::size_t>(at - heads.begin());
}

// The cells of column `head`, row by row after the heads.
std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows,
                                std::string_view head) {
    const std::size_t at = ColumnOf(rows[0], head);
    std::vector<std::string> cells;
    for (std::size_t i = 1; i < rows.size(); ++i) cells.push_back(rows[i].at(at));
    return cells;
}

// The sum of a column, every cell a plain number a spreadsheet reads (no unit, no grouping);
// fails the test on a cell that is not.
double Sum(const std::vector<std::vector<std::string>>& rows, std::string_view head) {
    double sum = 0;
    for (const std::string& cell : Column(rows, head)) {
        const bool plain = !cell.empty() && cell.find_first_not_of("0123456789.-") == cell.npos;
        EXPECT_TRUE(plain) << head << ": \"" << cell << "\"";
        if (plain) sum += std::stod(cell);
    }
    return sum;
}

// One row a point in use, the empty points none; each figure a plain number in a column of its
// own, the verdict a word, the project and the date of calculation on every row. The sums are
// the published walk's (13,978 + 9,023 + 6,530 A with the motors; duties of 64, 90 and 131 %).
TEST(PanelsCsv, OneRowPerPointInUseEachFigureInItsOwnColumn) {
    const auto rows = ReadCsv(PanelsCsv(WarehouseExample(), "2026-05-14"));
    ASSERT_EQ(rows.size(), 1u + 3);
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
    const std::vector<std::string> heads{"Project",
                                         "Date of calculation",
                                         "Point",
                                         "Name",
                                         "Fed from",
                                         "Kind",
                                         "Length (ft)",
                                         "Sets",
                                         "Size",
                                         "Metal",
                                         "Conduit",
                                         "Interrupting rating (kA)",
                                         "Load (A)",
                                         "Transformer kVA",
                                         "Transformer impedance (%)",
                                         "Transformer secondary (V)",
                                         "Transformer phase",
                                         "Transformer motor load (%)",
                                         "Transformer X/R",
                                         "Voltage (V)",
                                         "Line to line (A)",
                                         "To neutral (A)",
                                         "With motors (A)",
                                         "Duty (%)",
                                         "Verdict",
                                         "Rating needed (kA)",
                                         "Voltage drop (V)",
                                         "Voltage drop (%)",
                                         "Over 3 %",
                                         "Note"};
    EXPECT_EQ(rows[0], heads);
    const std::vector<std::string> service{
        "Warehouse 4", "2026-05-14", "1",    "Service", "Source", "Panel", "150",   "1",
        "3/0 AWG",     "Copper",     "PVC",  "22",      "200",    "",      "",      "",
        "3-phase",     "0",          "",     "240",     "8978",   "5156",  "13978", "64",
        "holds",       "",           "5.25", "2.19",    "no",     ""};
    EXPECT_EQ(rows[1], service);
    EXPECT_EQ(Column(rows, "Fed from"),
              (std::vector<std::string>{"Source", "1. Service", "2. Main panel"}));
    EXPECT_EQ(Column(rows, "Verdict"), (std::vector<std::string>{"holds", "holds", "FAILS"}));
    EXPECT_EQ(Column(rows, "Project"), std::vector<std::string>(3, "Warehouse 4"));
    EXPECT_EQ(Column(rows, "Date of calculation"), std::vector<std::string>(3, "2026-05-14"));
    EXPECT_EQ(Sum(rows, "With motors (A)"), 13978 + 9023 + 6530);
    EXPECT_EQ(Sum(rows, "Line to line (A)"), 8978 + 4023 + 1530);
    EXPECT_EQ(Sum(rows, "Duty (%)"), 64 + 90 + 131);
    EXPECT_EQ(Sum(rows, "Interrupting rating (kA)"), 22 + 10 + 5);
    EXPECT_EQ(Sum(rows, "Voltage (V)"), 3 * 240);
    // The drops as the window shows them, summed as shown.
    const PanelsSheet sheet = WarehouseExample();
    double shownPercent = 0;
    for (int k = 1; k <= 3; ++k)
        shownPercent += std::stod(DropPercentText(sheet.result(k).drop.value().percent));
    EXPECT_NEAR(Sum(rows, "Voltage drop (%)"), shownPercent, 1e-9);
    Sum(rows, "Voltage drop (V)");
}

// Without a rating the verdict is "needs" with the rating needed in kA, beyond the list a note;
// a point in use without figures says why in its note; a drop over the advice is marked by the
// percentage shown.
TEST(PanelsCsv, VerdictsAndNotesInWords) {
    PanelsSheet sheet = WarehouseExample();
    ChooseItem(sheet, At(Rating, 1), "None");
    sheet.setText(At(Load, 3), "");
    auto rows = ReadCsv(PanelsCsv(sheet, "2026-05-14"));
    ASSERT_EQ(rows.size(), 1u + 3);
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Verdict")], "needs");
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Rating needed (kA)")], "14");
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Duty (%)")], "");
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Interrupting rating (kA)")], "");
    EXPECT_EQ(rows[3][ColumnOf(rows[0], "Voltage drop (%)")], "");
    EXPECT_EQ(rows[3][ColumnOf(rows[0], "Note")],
              "No voltage drop: enter the load current of this run");

    // A long run drawing much: over 3 % as the percentage shows it.
    sheet.setText(At(Load, 1), "600");
    rows = ReadCsv(PanelsCsv(sheet, "2026-05-14"));
    const std::string percent = rows[1][ColumnOf(rows[0], "Voltage drop (%)")];
    EXPECT_GT(std::stod(percent), 3.0) << percent;
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Over 3 %")], "yes");

    // Beyond the list: needs over 200 kA, no figure in the column, the note says so.
    PanelsSheet big;
    big.takeSource({.phase = Phase::Three,
                    .primaryVolts = 13800,
                    .secondaryVolts = 208,
                    .ratingVA = 10'000'000,
                    .impedancePercent = 1});
    big.setText(At(Length, 1), "1");
    big.setText(At(Sets, 1), "20");
    ChooseItem(big, At(Size, 1), "1000 kcmil");
    rows = ReadCsv(PanelsCsv(big, "2026-05-14"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Verdict")], "needs");
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Rating needed (kA)")], "");
    // Its run has no load: the notes are joined.
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Note")],
              "No rating of the list holds it: needs over 200 kA; No voltage drop: enter the "
              "load current of this run");

    // A 4,160 V level: the point is in use, without figures, and says why.
    big.takeSource({.phase = Phase::Three,
                    .primaryVolts = 13800,
                    .secondaryVolts = 4160,
                    .ratingVA = 2'500'000,
                    .impedancePercent = 5.75});
    rows = ReadCsv(PanelsCsv(big, "2026-05-14"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "With motors (A)")], "");
    EXPECT_EQ(rows[1][ColumnOf(rows[0], "Note")],
              "No figures: the conductor table is for 600 V cables");
}

// What a user typed comes back as typed once read; a text a spreadsheet would run as a formula
// is kept from it, a number is not. The project, on every row, the same.
TEST(PanelsCsv, TypedTextsSurviveAndRunNothing) {
    const struct {
        const char* name;
        const char* field;  // the CSV's field once read
    } cases[] = {
        {"Panel \"B\", east", "Panel \"B\", east"},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+1 cmd", "'+1 cmd"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-5", "-5"},
        {"-5 A", "'-5 A"},
    };
    for (const auto& c : cases) {
        PanelsSheet sheet = WarehouseExample();
        sheet.setText(At(Name, 2), c.name);
        sheet.setText(At(Project, 0), c.name);
        sheet.setText(At(Length, 5), "12,5");  // a text the window cannot use stays as typed
        const auto rows = ReadCsv(PanelsCsv(sheet, "2026-05-14"));
        ASSERT_EQ(rows.size(), 1u + 4) << c.name;  // point 5 is in use: its length is typed
        EXPECT_EQ(rows[2][ColumnOf(rows[0], "Name")], c.field) << c.name;
        EXPECT_EQ(rows[4][ColumnOf(rows[0], "Project")], c.field) << c.name;
        EXPECT_EQ(rows[4][ColumnOf(rows[0], "Point")], "5") << c.name;
        EXPECT_EQ(rows[4][ColumnOf(rows[0], "Length (ft)")], "12,5") << c.name;
    }
}

std::vector<const DiagramMark*> Texts(const std::vector<DiagramMark>& marks) {
    std::vector<const DiagramMark*> texts;
    for (const DiagramMark& m : marks)
        if (m.kind == MarkKind::Text) texts.push_back(&m);
    return texts;
}

bool HasText(const std::vector<DiagramMark>& marks, std::string_view text) {
    return std::any_of(marks.begin(), marks.end(),
                       [&](const DiagramMark& m) { return m.text == text; });
}

// Every mark inside the box, no two texts on each other, and no text longer than its place at
// the character width the layout assumes.
void ExpectFitted(const std::vector<DiagramMark>& marks, int width, int height) {
    for (const DiagramMark& m : marks) {
        const int right = m.left + std::max(m.width, 0), bottom = m.top + std::max(m.height, 0);
        EXPECT_TRUE(m.left >= 0 && m.top >= 0 && right <= width && bottom <= height) << m.text;
    }
    const auto texts = Texts(marks);
    for (const DiagramMark* t : texts)
        EXPECT_LE(static_cast<int>(TextLength(t->text)) * kDiagramCharWidth, t->width) << t->text;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DiagramMark& a = *texts[i];
            const DiagramMark& b = *texts[j];
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << a.text << " / " << b.text;
        }
}

int Count(const std::vector<DiagramMark>& marks, MarkKind kind) {
    return static_cast<int>(std::count_if(marks.begin(), marks.end(),
                                          [&](const DiagramMark& m) { return m.kind == kind; }));
}

// The texts on the diagram's line `row`.
std::vector<const DiagramMark*> TextsOn(const std::vector<DiagramMark>& marks, int row) {
    std::vector<const DiagramMark*> on;
    for (const DiagramMark* t : Texts(marks))
        if (t->top / kDiagramRowHeight == row) on.push_back(t);
    return on;
}

// Whether `text` is `name`, or `name` cut to its place.
bool ShowsName(std::string_view text, std::string_view name) {
    constexpr std::string_view kEllipsis = "\u2026";
    if (text == name) return true;
    return text.ends_with(kEllipsis) && text.size() > kEllipsis.size() &&
           name.starts_with(text.substr(0, text.size() - kEllipsis.size()));
}

// The line of the diagram that holds the name of point `k` (whole or cut); -1 when it is not
// drawn, or drawn more than once.
int RowOf(const std::vector<DiagramMark>& marks, const PanelsSheet& sheet, int k) {
    int row = -1;
    for (const DiagramMark* t : Texts(marks)) {
        if (!t->bold || !ShowsName(t->text, sheet.pointName(k))) continue;
        if (row >= 0) return -1;
        row = t->top / kDiagramRowHeight;
    }
    return row;
}

const DiagramMark* NameOn(const std::vector<DiagramMark>& marks, int row) {
    for (const DiagramMark* t : TextsOn(marks, row))
        if (t->bold) return t;
    return nullptr;
}

// Whether the vertical lines at `x` together run unbroken from `from` down to `to`.
bool VerticalRuns(const std::vector<DiagramMark>& marks, int x, int from, int to) {
    std::vector<std::pair<int, int>> spans;
    for (const DiagramMark& m : marks)
        if (m.kind == MarkKind::Line && m.width == 0 && m.left == x)
            spans.emplace_back(std::min(m.top, m.top + m.height),
                               std::max(m.top, m.top + m.height));
    std::sort(spans.begin(), spans.end());
    int reached = from;
    for (const auto& [top, bottom] : spans)
        if (top <= reached) reached = std::max(reached, bottom);
    return reached >= to;
}

// The leftmost symbol (box or circle) on line `row`; nullptr when there is none.
const DiagramMark* SymbolOn(const std::vector<DiagramMark>& marks, int row) {
    const DiagramMark* first = nullptr;
    for (const DiagramMark& m : marks)
        if ((m.kind == MarkKind::Box || m.kind == MarkKind::Circle) &&
            m.top / kDiagramRowHeight == row && (first == nullptr || m.left < first->left))
            first = &m;
    return first;
}

// The middle across the symbols on line `row` (a box, or a transformer's two circles).
int SymbolMiddle(const std::vector<DiagramMark>& marks, int row) {
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    for (const DiagramMark& m : marks)
        if ((m.kind == MarkKind::Box || m.kind == MarkKind::Circle) &&
            m.top / kDiagramRowHeight == row) {
            left = std::min(left, m.left);
            right = std::max(right, m.left + m.width);
        }
    return (left + right) / 2;
}

// The diagram draws the tree: the source on the first line; every point a report shows once,
// below its feeder, its name indented further than the feeder's, a line from the middle of the
// feeder's symbol down and across to its own; a transformer with two circles; the figure
// beside a verdict the label figure the verdict is worked from, both red when failing.
void ExpectTree(const std::vector<DiagramMark>& marks, const PanelsSheet& sheet) {
    const int shown = ShownPoints(sheet);
    std::vector<int> rows(static_cast<std::size_t>(shown) + 1, 0);
    for (int k = 1; k <= shown; ++k) {
        SCOPED_TRACE(sheet.pointName(k));
        const int row = RowOf(marks, sheet, k);
        ASSERT_GT(row, 0);
        rows[static_cast<std::size_t>(k)] = row;
        const int feederRow = rows[static_cast<std::size_t>(sheet.feederOf(k))];
        EXPECT_LT(feederRow, row);
        const DiagramMark* name = NameOn(marks, row);
        const DiagramMark* feederName = NameOn(marks, feederRow);
        ASSERT_TRUE(name != nullptr && feederName != nullptr);
        EXPECT_GT(name->left, feederName->left);

        const DiagramMark* symbol = SymbolOn(marks, row);
        const DiagramMark* feederSymbol = SymbolOn(marks, feederRow);
        ASSERT_TRUE(symbol != nullptr && feederSymbol != nullptr);
        const int circles =
            static_cast<int>(std::count_if(marks.begin(), marks.end(), [&](const DiagramMark& m) {
                return m.kind == MarkKind::Circle && m.top / kDiagramRowHeight == row;
            }));
        EXPECT_EQ(circles, sheet.isTransformer(k) ? 2 : 0);
        // The feeder's line: down from under its symbol, then across to this one's.
        const int middle = row * kDiagramRowHeight + kDiagramRowHeight / 2;
        const auto across = std::find_if(marks.begin(), marks.end(), [&](const DiagramMark& m) {
            return m.kind == MarkKind::Line && m.height == 0 && m.top == middle &&
                   m.left + m.width == symbol->left;
        });
        ASSERT_NE(across, marks.end());
        EXPECT_EQ(across->left, SymbolMiddle(marks, feederRow));
        EXPECT_TRUE(
            VerticalRuns(marks, across->left, feederSymbol->top + feederSymbol->height, middle));

        // The figure and the verdict beside it, from the same number.
        const PointResult& result = sheet.result(k);
        std::vector<std::string> texts;
        for (const DiagramMark* t : TextsOn(marks, row)) texts.push_back(t->text);
        if (!result.figures) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), "no figures"), texts.end());
            continue;
        }
        const std::string figure = AmpereText(result.figures->labelAmps);
        EXPECT_NE(std::find(texts.begin(), texts.end(), figure), texts.end()) << figure;
        ASSERT_TRUE(result.duty.has_value());
        const bool fails = !result.duty->holds;
        const auto verdict = std::find_if(marks.begin(), marks.end(), [&](const DiagramMark& m) {
            return m.kind == MarkKind::Text && m.top / kDiagramRowHeight == row &&
                   m.text == DutyText(*result.duty);
        });
        ASSERT_NE(verdict, marks.end());
        EXPECT_EQ(verdict->failing, fails);
        EXPECT_EQ(symbol->failing, fails);
    }
}

TEST(OneLineDiagram, ShowsTheChain) {
    const PanelsSheet sheet = WarehouseExample();
    const DiagramLayout layout = TreeDiagram(sheet, 14130);
    // The transformer's line, then one for each point with a run.
    EXPECT_EQ(layout.width, 14130);
    EXPECT_EQ(layout.height, 4 * kDiagramRowHeight);
    ExpectFitted(layout.marks, layout.width, layout.height);
    ExpectTree(layout.marks, sheet);
    const auto& marks = layout.marks;
    EXPECT_EQ(Count(marks, MarkKind::Circle), 2);
    EXPECT_TRUE(HasText(marks, "300 kVA 240 V 1-phase"));
    // Each figure is the label's, with the motors: the one the verdict beside it is worked
    // from (13,978 A is 64 % of 22 kA; the bolted 8,978 A would be 41 %).
    for (const char* text : {"Transformer", "Service", "Main panel", "Panel B", "13,978 A",
                             "9,023 A", "6,530 A", "150 ft 3/0 AWG Cu PVC", "holds, 64 %"})
        EXPECT_TRUE(HasText(marks, text)) << text;
    EXPECT_FALSE(HasText(marks, "8,978 A"));
    // Panel B's verdict and its box, the last, are marked, and the verdict says so in words.
    std::vector<const DiagramMark*> boxes, failing;
    for (const DiagramMark& m : marks) {
        if (m.kind == MarkKind::Box) boxes.push_back(&m);
        if (m.failing) failing.push_back(&m);
    }
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_EQ(failing.size(), 2u);
    EXPECT_EQ(failing[0], boxes[2]);
    EXPECT_EQ(failing[1]->text, "FAILS, 131 %");

    const std::string said = DiagramDescription(sheet);
    EXPECT_EQ(said,
              "One-line diagram: transformer 300 kVA, 240 V single-phase; Service fed from the "
              "transformer, 150 ft of 3/0 AWG copper in PVC conduit, 13,978 A, 22 kA: holds, 64 %; "
              "Main panel fed from Service, 40 ft of 6 AWG copper in PVC conduit, 9,023 A, 10 kA: "
              "holds, 90 %; Panel B fed from Main panel, 30 ft of 12 AWG copper in PVC conduit, "
              "6,530 A, 5 kA: FAILS, 131 %.");
}

// The building's tree at the window's width and at its least: each
// point under its feeder, T1 with two circles and Panel C under it, MSB failing on the figure
// with the motors although its bolted figure would hold.
TEST(OneLineDiagram, ShowsTheTree) {
    const PanelsSheet sheet = BuildingExample();
    ASSERT_EQ(sheet.pointsWorkedOut(), 5);
    for (const int width : {14130, kPanelsLeastWidth}) {
        SCOPED_TRACE(width);
        const DiagramLayout layout = TreeDiagram(sheet, width);
        EXPECT_EQ(layout.height, 6 * kDiagramRowHeight);
        ExpectFitted(layout.marks, layout.width, layout.height);
        ExpectTree(layout.marks, sheet);
        EXPECT_EQ(Count(layout.marks, MarkKind::Circle), 4);  // the source's and T1's
        // Depth first: what T1 feeds comes right below it.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(RowOf(layout.marks, sheet, k), k) << k;
    }
    // At the least width too, the texts stay in their places.
    const DiagramLayout least = TreeDiagram(sheet, kDiagramLeastWidth);
    ExpectFitted(least.marks, least.width, least.height);
    EXPECT_EQ(least.height, 6 * kDiagramRowHeight);
    const auto marks = TreeDiagram(sheet, 14130).marks;
    for (const char* text :
         {"500 kVA 480 V 3-phase", "12,675 A", "FAILS, 127 %", "25 ft 4 \u00D7 600 kcmil Cu PVC",
          "30 ft 1/0 AWG Cu Steel, 75 kVA 208 V", "4,639 A", "needs 5 kA"})
        EXPECT_TRUE(HasText(marks, text)) << text;
    EXPECT_FALSE(HasText(marks, "10,270 A"));  // MSB's bolted figure is not beside its verdict

    // MSB says where its branches go before the walk goes down the first of them.
    EXPECT_EQ(DiagramDescription(sheet),
              "One-line diagram: transformer 500 kVA, 480 V three-phase; MSB fed from the "
              "transformer, 25 ft of 4 sets of 600 kcmil copper in PVC conduit, 12,675 A, 10 kA: "
              "FAILS, 127 %, branching to Panel A, Panel B and T1; Panel A fed from MSB, 120 ft of "
              "3/0 AWG copper in steel conduit, "
              "10,034 A, 14 kA: holds, 72 %; Panel B fed from MSB, 80 ft of 1/0 AWG aluminum in "
              "PVC conduit, 9,217 A, no rating: needs 10 kA; T1, a transformer fed from MSB, 30 ft "
              "of 1/0 AWG copper in steel conduit, 75 kVA to 208 V 3-phase, 4,639 A, no rating: "
              "needs 5 kA; Panel C fed from T1, 20 ft of 3/0 AWG copper in steel conduit, 4,376 A, "
              "no rating: needs 5 kA.");
}

// A point listed below a later branch is drawn under its feeder all the same, and the
// description walks the tree in the diagram's order.
TEST(OneLineDiagram, DrawsBranchesDepthFirst) {
    PanelsSheet sheet = BuildingExample();
    ASSERT_TRUE(sheet.addPoint().ok());
    EnterBuildingRun(sheet, 6, {"Panel D", 2, "40", "1", "1/0 AWG", "Copper", "Steel"});
    const DiagramLayout layout = TreeDiagram(sheet, 14130);
    ExpectFitted(layout.marks, layout.width, layout.height);
    ExpectTree(layout.marks, sheet);
    // MSB, Panel A, Panel D, Panel B, T1, Panel C.
    for (const auto& [k, row] : {std::pair{1, 1}, {2, 2}, {6, 3}, {3, 4}, {4, 5}, {5, 6}})
        EXPECT_EQ(RowOf(layout.marks, sheet, k), row) << k;
    const std::string said = DiagramDescription(sheet);
    const std::size_t a = said.find("; Panel A fed from MSB");
    const std::size_t d = said.find("; Panel D fed from Panel A");
    const std::size_t b = said.find("; Panel B fed from MSB");
    EXPECT_TRUE(a != std::string::npos && a < d && d < b && b != std::string::npos) << said;
}

// Sixty points, some of them transformers, with long names: seven branches from MSB that lie
// beside each other, eight points down each, each point after the twelfth fed from the one
// seven places up.
PanelsSheet SixtyPoints() {
    PanelsSheet sheet = BuildingExample();
    while (sheet.points() < 60) EXPECT_TRUE(sheet.addPoint().ok());
    for (int k = 6; k <= 60; ++k) {
        const auto at = static_cast<std::uint16_t>(k);
        sheet.choose({FedFrom, at}, static_cast<std::size_t>(k <= 12 ? 1 : k - 7));
        sheet.setText({Name, at}, "E" + std::to_string(k) + " panel of the east wing, level 3");
        sheet.setText({Length, at}, std::to_string(10 + k));
        ChooseItem(sheet, {Size, at}, "3/0 AWG");
        if (k % 9 == 0) {
            sheet.choose({Kind, at}, 1);
            sheet.setText({XfRating, at}, "45");
            sheet.setText({XfImpedance, at}, "3");
            sheet.setText({XfSecondary, at}, "208");
        }
    }
    return sheet;
}

TEST(OneLineDiagram, SixtyPointsFit) {
    const PanelsSheet sheet = SixtyPoints();
    ASSERT_EQ(sheet.pointsWorkedOut(), 60);
    ASSERT_EQ(sheet.depthOf(55), 8);
    for (const int width : {14130, kPanelsLeastWidth}) {
        SCOPED_TRACE(width);
        const DiagramLayout layout = TreeDiagram(sheet, width);
        // A line for each point below the source's, however many there are.
        EXPECT_EQ(layout.height, 61 * kDiagramRowHeight);
        ExpectFitted(layout.marks, layout.width, layout.height);
        ExpectTree(layout.marks, sheet);
    }
}

// A chain of sixty points, each fed from the one above: deeper than the width has room to
// indent. Kept on purpose: once a name would have too little room, a point is drawn at the
// deepest indentation, straight under its feeder and joined to it from above; every text still
// stays in its place.
TEST(OneLineDiagram, DeepChainStaysInItsWidth) {
    PanelsSheet sheet = WarehouseExample();
    while (sheet.points() < 60) EXPECT_TRUE(sheet.addPoint().ok());
    for (int k = 1; k <= 60; ++k) {
        const auto at = static_cast<std::uint16_t>(k);
        sheet.setText({Name, at}, "Panel " + std::to_string(k));
        sheet.setText({Length, at}, "5");
    }
    ASSERT_EQ(sheet.depthOf(60), 59);
    for (const int width : {14130, kDiagramLeastWidth}) {
        SCOPED_TRACE(width);
        const DiagramLayout layout = TreeDiagram(sheet, width);
        EXPECT_EQ(layout.height, 61 * kDiagramRowHeight);
        ExpectFitted(layout.marks, layout.width, layout.height);
        int left = 0;
        for (int k = 1; k <= 60; ++k) {
            const int row = RowOf(layout.marks, sheet, k);
            ASSERT_EQ(row, k);
            const DiagramMark* name = NameOn(layout.marks, row);
            EXPECT_GE(name->left, left) << k;
            left = name->left;
            // A line comes down from under the feeder's symbol to this point's line.
            const DiagramMark* above = SymbolOn(layout.marks, row - 1);
            const int middle = row * kDiagramRowHeight + kDiagramRowHeight / 2;
            EXPECT_TRUE(VerticalRuns(layout.marks, SymbolMiddle(layout.marks, row - 1),
                                     above->top + above->height, middle - kDiagramRowHeight / 3))
                << k;
        }
    }
}

// Six points with names as long as the box takes, parallel sets and long lengths: every text is
// cut to its place, at the window's width and at a narrower one.
TEST(OneLineDiagram, LongChainFitsItsBox) {
    PanelsSheet sheet = WarehouseExample();
    for (int k = 1; k <= kNewStudyPoints; ++k) {
        sheet.setText(At(Name, k), "Main distribution switchboard north wing");
        sheet.setText(At(Length, k), k < kNewStudyPoints ? "1,234.56" : "abc");
        sheet.setText(At(Sets, k), "12");
        ChooseItem(sheet, At(Size, k), "1000 kcmil");
        ChooseItem(sheet, At(Raceway, k), "Aluminum");
    }
    ASSERT_EQ(sheet.pointsWorkedOut(), kNewStudyPoints - 1);
    for (const int width : {14130, 10080}) {
        SCOPED_TRACE(width);
        const DiagramLayout layout = TreeDiagram(sheet, width);
        EXPECT_EQ(layout.height, (1 + kNewStudyPoints) * kDiagramRowHeight);
        ExpectFitted(layout.marks, layout.width, layout.height);
        // Every point is drawn, the sixth (its length unusable) without figures.
        EXPECT_EQ(Count(layout.marks, MarkKind::Box), kNewStudyPoints);
        EXPECT_EQ(std::count_if(layout.marks.begin(), layout.marks.end(),
                                [](const DiagramMark& m) { return m.text.ends_with(" A"); }),
                  kNewStudyPoints - 1);
        EXPECT_EQ(std::count_if(layout.marks.begin(), layout.marks.end(),
                                [](const DiagramMark& m) { return m.text == "no figures"; }),
                  1);
    }
    const std::string said = DiagramDescription(sheet);
    EXPECT_TRUE(
        said.ends_with("; Main distribution switchboard north wing fed from Main distribution "
                       "switchboard north wing, abc ft of 12 sets of 1000 kcmil copper in aluminum "
                       "conduit, no figures."))
        << said;
}

TEST(OneLineDiagram, WithoutARunOnlyTheTransformer) {
    PanelsSheet sheet;
    const DiagramLayout layout = TreeDiagram(sheet, 14130);
    EXPECT_EQ(layout.height, 2 * kDiagramRowHeight);
    ExpectFitted(layout.marks, layout.width, layout.height);
    EXPECT_TRUE(HasText(layout.marks, "Enter a run for point 1 to draw the diagram."));
    EXPECT_TRUE(HasText(layout.marks, "no figures"));
    EXPECT_EQ(DiagramDescription(sheet),
              "One-line diagram: transformer without figures; no run entered yet.");
    // A width too narrow for the columns gets nothing rather than texts outside it.
    const DiagramLayout narrow = TreeDiagram(WarehouseExample(), kDiagramLeastWidth - 1);
    EXPECT_TRUE(narrow.marks.empty());
    EXPECT_EQ(narrow.height, 0);
    EXPECT_FALSE(TreeDiagram(WarehouseExample(), kDiagramLeastWidth).marks.empty());
}

// The service as the source: one circle, its voltage and its current on the first line.
TEST(OneLineDiagram, ServiceAsTheSource) {
    PanelsSheet sheet = BuildingExample();
    ChooseItem(sheet, At(SourceKind, 0), "Service");
    sheet.setText(At(ServiceCurrent, 0), "25000");
    sheet.setText(At(ServiceVoltage, 0), "480");
    ASSERT_EQ(sheet.pointsWorkedOut(), 5);
    const DiagramLayout layout = TreeDiagram(sheet, 14130);
    ExpectFitted(layout.marks, layout.width, layout.height);
    ExpectTree(layout.marks, sheet);
    EXPECT_EQ(Count(layout.marks, MarkKind::Circle), 3);  // the service's, T1's two
    for (const char* text : {"Service", "480 V 3-phase", "25,000 A"})
        EXPECT_TRUE(HasText(layout.marks, text)) << text;
    EXPECT_TRUE(DiagramDescription(sheet).starts_with(
        "One-line diagram: service, 480 V three-phase; MSB fed from the service, 25 ft"))
        << DiagramDescription(sheet);
}

// A figure keeps its unit on its line: the space between them does not break; other spaces,
// and a figure before a word that is no unit, still do.
TEST(PdfText, FiguresKeepTheirUnits) {
    const struct {
        const char* text;
        const char* bound;
    } cases[] = {
        {"interrupting rating 65 kA", "interrupting rating 65\u00A0kA"},
        {"FAILS, 115 %", "FAILS, 115\u00A0%"},
        {"150 ft of 3/0 AWG", "150\u00A0ft of 3/0\u00A0AWG"},
        {"8,978 A; 5.25 V, 2.19 %", "8,978\u00A0A; 5.25\u00A0V, 2.19\u00A0%"},
        {"300 kVA 240 V", "300\u00A0kVA 240\u00A0V"},
        {"0.5 \u03A9", "0.5\u00A0\u03A9"},
        {"1 set of", "1 set of"},        // no unit
        {"Page 1 of 3", "Page 1 of 3"},  // nor here
        {"5 Amps", "5 Amps"},            // a word that starts like a unit is none
        {"A 5", "A 5"},                  // a figure at the end
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BoundToUnits(c.text), c.bound) << c.text;
}

// The file is a PDF with its fonts embedded, tagged, titled with the project and dated with
// the date of calculation (qpdf and poppler check the rest: tests/report/check-panels-pdf).
TEST(PanelsPdf, FileIsTaggedTitledAndDated) {
    const std::string pdf = PanelsPdf(WarehouseExample(), "2026-12-14", "Fault Current at Panels");
    ASSERT_TRUE(pdf.starts_with("%PDF-1."));
    EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);
    for (const char* part : {"/StructTreeRoot", "/Marked true", "/FontFile2", "/ToUnicode"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part;
    // cairo writes the date with or without the "D:" before it.
    const std::size_t created = pdf.find("/CreationDate (");
    ASSERT_NE(created, std::string::npos);
    EXPECT_NE(pdf.substr(created, 30).find("20261214"), std::string::npos);
}

// The texts of a page in the order drawn.
std::vector<const PageText*> TextsOf(const RecordPage& page) {
    std::vector<const PageText*> texts;
    for (const PageMark& m : page.marks)
        if (m.kind == PageMark::Kind::Text) texts.push_back(m.text.get());
    return texts;
}

// Every mark stays inside the page, and a text inside the page's width.
void ExpectOnThePage(const RecordPage& page) {
    for (const PageMark& m : page.marks) {
        if (m.kind == PageMark::Kind::TagBegin || m.kind == PageMark::Kind::TagEnd) continue;
        const double width = m.kind == PageMark::Kind::Text ? m.text->width() : m.w;
        const double height = m.kind == PageMark::Kind::Text ? m.text->height() : m.h;
        EXPECT_GE(std::min(m.x, m.x + width), 0);
        EXPECT_GE(std::min(m.y, m.y + height), 0);
        EXPECT_LE(std::max(m.x, m.x + width), kPageWidth) << (m.text ? m.text->text() : "");
        EXPECT_LE(std::max(m.y, m.y + height), kPageHeight) << (m.text ? m.text->text() : "");
    }
}

// The structure tags open and close in pairs, innermost first.
void ExpectTagsNest(const std::vector<RecordPage>& pages) {
    std::vector<std::string> open;
    for (const RecordPage& page : pages)
        for (const PageMark& m : page.marks) {
            if (m.kind == PageMark::Kind::TagBegin) open.push_back(m.tag);
            if (m.kind != PageMark::Kind::TagEnd) continue;
            ASSERT_FALSE(open.empty()) << m.tag;
            EXPECT_EQ(open.back(), m.tag);
            open.pop_back();
        }
    EXPECT_TRUE(open.empty());
}

// Sixty points take more than a page of diagram: it goes on across pages between its lines,
// every one of its lines drawn once, then the table, the calculation and the labels follow;
// every page carries the project, the date and its number; nothing leaves a page.
TEST(PanelsPdf, SixtyPointsTakeThePagesTheyNeed) {
    PanelsSheet sheet = SixtyPoints();
    sheet.setText({Project, 0}, "East wing");
    const std::vector<RecordPage> pages = RecordPages(sheet, "2026-12-14", "East wing");
    const int count = static_cast<int>(pages.size());
    ASSERT_GE(count, 3);
    ExpectTagsNest(pages);
    const auto has = [](const std::vector<const PageText*>& texts, std::string_view text) {
        return std::ranges::any_of(texts, [&](const PageText* t) { return t->text() == text; });
    };
    // The diagram's names are the bold texts between its heading and the table's: the
    // source's and one for each point.
    std::vector<int> pageOfName;
    bool inDiagram = false;
    int labels = 0;
    for (int p = 0; p < count; ++p) {
        const RecordPage& page = pages[static_cast<std::size_t>(p)];
        SCOPED_TRACE(p);
        ExpectOnThePage(page);
        const std::vector<const PageText*> texts = TextsOf(page);
        EXPECT_TRUE(has(texts, "Page " + std::to_string(p + 1) + " of " + std::to_string(count)));
        EXPECT_TRUE(has(texts, "Project or site: \u2068East wing\u2069"));
        EXPECT_TRUE(has(texts, "Date of calculation: 2026-12-14"));
        for (const PageText* text : texts) {
            if (!text->bold()) continue;
            if (text->text() == "Points") inDiagram = false;
            if (inDiagram) pageOfName.push_back(p);
            if (text->text() == "One-line diagram") inDiagram = true;
        }
        for (const PageMark& m : page.marks)
            labels += m.kind == PageMark::Kind::TagBegin && m.tag == "Sect";
    }
    ASSERT_EQ(pageOfName.size(), 61u);
    EXPECT_EQ(pageOfName.front(), 0);
    EXPECT_GE(pageOfName.back(), 1);
    // A boxed label for every point, the last one's too.
    EXPECT_EQ(labels, 60);
    EXPECT_TRUE(has(TextsOf(pages.back()), "E60 panel of the east wing, level 3"));
}

// A study with no point, and one whose names are far too long for any line, still lays out
// whole pages: nothing runs off a page, the tags nest, every page is numbered.
TEST(PanelsPdf, EmptyAndOverlongStudiesStayOnThePage) {
    PanelsSheet overlong = WarehouseExample();
    const std::string word(400, 'W');
    overlong.setText({Project, 0}, word + " " + word);
    overlong.setText({PreparedBy, 0}, word);
    overlong.setText({Name, 1}, word);
    overlong.setText({UtilitySource, 0}, word);
    for (const PanelsSheet& sheet : {PanelsSheet{}, overlong}) {
        const std::vector<RecordPage> pages = RecordPages(sheet, "2026-12-14", "T");
        ASSERT_FALSE(pages.empty());
        ExpectTagsNest(pages);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            ExpectOnThePage(pages[p]);
            const std::vector<const PageText*> texts = TextsOf(pages[p]);
            EXPECT_TRUE(std::ranges::any_of(texts, [&](const PageText* t) {
                return t->text() ==
                       "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
            }));
        }
    }
}

// The first page gives who prepared it with what, the assumptions and the block to sign.
TEST(PanelsPdf, FirstPageSaysWhoWithWhatAndOnWhat) {
    const std::vector<RecordPage> pages = RecordPages(WarehouseExample(), "2026-12-14", "T");
    std::string first;
    for (const PageText* text : TextsOf(pages.front())) first += text->text() + "\n";
    for (const char* part : {"Prepared by: \u2068J. Ortiz\u2069", "Program: Tarvik ",
                             "Impedance used: 2.7\u00A0% (nameplate)",
                             "Source: unlimited (infinite bus) at the primary",
                             "Motor load: 100\u00A0% of the", "Signature or seal", "Revision"})
        EXPECT_NE(first.find(part), std::string::npos) << part;
}

// The nominal system voltage a label states, from the level's phase, voltage and neutral.
TEST(PostedLabel, NominalSystemVoltage) {
    const struct {
        RunLevel level;
        const char* written;
    } cases[] = {
        {{Phase::Single, 240, true}, "120/240 V, 1-phase"},  // centre-tapped
        {{Phase::Single, 240, false}, "240 V, 1-phase"},     // two-wire
        {{Phase::Single, 120, false}, "120 V, 1-phase"},
        {{Phase::Three, 208, false}, "208Y/120 V, 3-phase"},  // no delta at 208 V
        {{Phase::Three, 480, false}, "480 V, 3-phase"},       // wye or delta: not known
        {{Phase::Three, 4160, false}, "4,160 V, 3-phase"},
        {{Phase::Three, 0, false}, ""},
        {{Phase::Three, std::numeric_limits<double>::quiet_NaN(), false}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NominalSystemVoltage(c.level), c.written) << c.written;
}

// A posted label: the point, its figure, its voltage, its equipment's rating as entered (never
// a rating of the current) and the date; a point without a rating says so.
TEST(PostedLabel, SaysWhatIsPosted) {
    PanelsSheet sheet = WarehouseExample();
    sheet.choose({Rating, 2}, 0);
    const PanelsRecord record = RecordOf(sheet, "2026-12-14");
    ASSERT_EQ(record.labels.size(), 3u);
    EXPECT_EQ(record.labels[0].point, "Service");
    EXPECT_EQ(PostedLabelLines(record, record.labels[0]),
              (std::vector<std::string>{"Maximum available fault current: 13,978 A",
                                        "Nominal system voltage: 120/240 V, 1-phase",
                                        "Equipment interrupting rating as entered: 22 kA",
                                        "Date of calculation: 2026-12-14"}));
    EXPECT_EQ(PostedLabelLines(record, record.labels[1])[2],
              "Equipment interrupting rating as entered: none entered");
}

}  // namespace
}  // namespace tarvik
