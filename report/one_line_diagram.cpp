#include "report/one_line_diagram.h"

#include <algorithm>

#include "core/number_writing.h"
#include "core/utf8.h"
#include "logic/panels_words.h"
#include "report/point_words.h"

namespace tarvik {

namespace {

using Kind = DiagramMark::Kind;
using Align = DiagramMark::Align;

// The columns of a line, left to right: the tree with the point's symbol and its name, the
// run, the label figure (its figures lined up at the right) and the verdict. The figure and
// the verdict have room for their longest texts ("123,456 A", "needs over 200 kA"); the tree
// and the run share what is left.
constexpr int kColumnGap = 120;
constexpr int kFigureWidth = 10 * kDiagramCharWidth;
constexpr int kVerdictWidth = 18 * kDiagramCharWidth;
constexpr int kTreeShare = 55;  // percent of what is left, the rest the run's
// A symbol sits in a slot this wide at its point's indentation; the name follows it. Each
// level of the tree is indented by a slot, or less when the tree is deep, down to the least
// that still puts a point's symbol right of its feeder's connecting line.
constexpr int kSymbolSlot = 420;
constexpr int kIndent = kSymbolSlot;
constexpr int kLeastIndent = 200;
// Room between a symbol's slot and the name after it.
constexpr int kNameGap = 60;
// A name gets room for this many characters at least, however deep its point.
constexpr int kLeastNameChars = 10;
// The symbols: a point's box; a transformer's two circles, each this share of the other's
// diameter apart; the service's one circle. All as high as kSymbolHeight, centred on the line.
constexpr int kSymbolHeight = 220;
constexpr int kPointBoxWidth = 180;
constexpr double kCircleOffset = 0.6;
constexpr int kTextTop = (kDiagramRowHeight - kDiagramLineHeight) / 2;

static_assert(kSymbolHeight < kDiagramRowHeight && kDiagramLineHeight < kDiagramRowHeight);
static_assert(kSymbolHeight + static_cast<int>(kSymbolHeight * kCircleOffset) <= kSymbolSlot);
// A point's symbol, centred one indentation right of its feeder's, starts right of the
// feeder's connecting line.
static_assert(2 * kLeastIndent > kSymbolHeight + kSymbolHeight * kCircleOffset &&
              2 * kLeastIndent > kPointBoxWidth);
// At the least width the tree still takes one level with a name, and the run as many
// characters as a name.
constexpr int kLeastShared = kDiagramLeastWidth - kFigureWidth - kVerdictWidth - 3 * kColumnGap;
static_assert(kLeastShared * kTreeShare / 100 >=
              kSymbolSlot + kNameGap + kIndent + kLeastNameChars * kDiagramCharWidth);
static_assert(kLeastShared - kLeastShared * kTreeShare / 100 >=
              kLeastNameChars * kDiagramCharWidth);

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kNoPoints = "Enter a run for point 1 to draw the diagram.";

// `text` cut to `chars` characters, its end an ellipsis when anything was cut.
std::string Fitted(std::string_view text, int chars) {
    if (static_cast<int>(TextLength(text)) <= chars) return std::string(text);
    if (chars <= 0) return "";
    std::string kept(Trimmed(text.substr(0, Utf8Offset(text, chars - 1))));
    return kept + std::string(kEllipsis);
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& piece : pieces) out += (out.empty() ? "" : " ") + piece;
    return out;
}

// Where the columns lie across the width.
struct Columns {
    int treeEnd;  // the tree and the names end here
    int runLeft, runWidth;
    int figureLeft, verdictLeft;
    int step;     // the indentation of a level
    int deepest;  // the deepest level drawn; a deeper point is drawn at it
};

Columns ColumnsFor(int width, int levels) {
    Columns c{};
    const int shared = width - kFigureWidth - kVerdictWidth - 3 * kColumnGap;
    c.treeEnd = shared * kTreeShare / 100;
    c.runLeft = c.treeEnd + kColumnGap;
    c.runWidth = shared - c.treeEnd;
    c.figureLeft = c.runLeft + c.runWidth + kColumnGap;
    c.verdictLeft = c.figureLeft + kFigureWidth + kColumnGap;
    const int room = c.treeEnd - kSymbolSlot - kNameGap - kLeastNameChars * kDiagramCharWidth;
    c.step = levels == 0 ? kIndent : std::clamp(room / levels, kLeastIndent, kIndent);
    c.deepest = std::min(levels, room / c.step);
    return c;
}

// Adds the marks of the diagram's lines.
class Drawing {
  public:
    Drawing(std::vector<DiagramMark>& marks, const Columns& columns) : marks_(marks), c_(columns) {}
    static int Top(int row) { return row * kDiagramRowHeight; }
    static int Middle(int row) { return Top(row) + kDiagramRowHeight / 2; }
    int slotLeft(int level) const { return std::min(level, c_.deepest) * c_.step; }
    int slotMiddle(int level) const { return slotLeft(level) + kSymbolSlot / 2; }

    // The text fitted into its place on line `row`; nothing for an empty text.
    void text(int row, int left, int width, std::string_view text, Align align, bool bold = false,
              bool failing = false) {
        if (text.empty()) return;
        marks_.push_back({Kind::Text, left, Top(row) + kTextTop, width, kDiagramLineHeight,
                          Fitted(text, width / kDiagramCharWidth), bold, failing, align});
    }
    void name(int row, int level, std::string_view name) {
        const int left = slotLeft(level) + kSymbolSlot + kNameGap;
        text(row, left, c_.treeEnd - left, name, Align::Left, true);
    }
    void run(int row, std::string_view run) {
        text(row, c_.runLeft, c_.runWidth, run, Align::Left);
    }
    void figure(int row, std::string_view figure) {
        text(row, c_.figureLeft, kFigureWidth, figure, Align::Right);
    }
    void verdict(int row, std::string_view verdict, bool failing) {
        text(row, c_.verdictLeft, kVerdictWidth, verdict, Align::Left, false, failing);
    }

    // The symbol of a point or of the source: a box, or one or two circles. Returns where it
    // starts at the left.
    int symbol(int row, int level, int circles, bool failing) {
        const int top = Middle(row) - kSymbolHeight / 2;
        if (circles == 0) {
            const int left = slotMiddle(level) - kPointBoxWidth / 2;
            marks_.push_back(
                {Kind::Box, left, top, kPointBoxWidth, kSymbolHeight, "", false, failing});
            return left;
        }
        const int offset = static_cast<int>(kSymbolHeight * kCircleOffset);
        const int across = kSymbolHeight + (circles - 1) * offset;
        const int left = slotMiddle(level) - across / 2;
        for (int i = 0; i < circles; ++i)
            marks_.push_back({Kind::Circle, left + i * offset, top, kSymbolHeight, kSymbolHeight,
                              "", false, failing});
        return left;
    }
    // The connecting line from a feeder down its slot's middle, from `fromY`, to the line
    // `row`, then across to the point's symbol starting at `symbolLeft`.
    void join(int feederLevel, int fromY, int row, int symbolLeft) {
        const int x = slotMiddle(feederLevel);
        const int y = symbolLeft > x ? Middle(row) : Middle(row) - kSymbolHeight / 2;
        if (y > fromY) marks_.push_back({Kind::Line, x, fromY, 0, y - fromY, ""});
        if (symbolLeft > x) marks_.push_back({Kind::Line, x, y, symbolLeft - x, 0, ""});
    }

  private:
    std::vector<DiagramMark>& marks_;
    const Columns& c_;
};

// The source's symbol and texts on the first line.
void DrawSource(Drawing& d, const PanelsSheet& sheet) {
    const SourceFigures s = SourceFiguresOf(sheet);
    d.symbol(0, 0, s.service ? 1 : 2, false);
    d.name(0, 0, s.service ? "Service" : "Transformer");
    if (TransformerWords(sheet).empty()) {
        d.run(0, "no figures");
        return;
    }
    const std::string volts =
        GroupedFigure(s.volts, 2) + " V " + (s.single ? "1-phase" : "3-phase");
    if (s.service) {
        d.run(0, volts);
        d.figure(0, AmpereText(s.amps));
    } else {
        d.run(0, GroupedFigure(s.kva, 3) + " kVA " + volts);
    }
}

// A point's run as the diagram shows it, a transformer's rating and voltage after it.
std::string RunText(const PanelsSheet& sheet, int point) {
    std::string run = Joined(RunPieces(sheet, point));
    const std::string transformer = PointTransformerShort(sheet, point);
    if (!transformer.empty()) run += (run.empty() ? "" : ", ") + transformer;
    return run;
}

}  // namespace

DiagramLayout TreeDiagram(const PanelsSheet& sheet, int width) {
    DiagramLayout layout;
    if (width < kDiagramLeastWidth) return layout;
    layout.width = width;
    const int shown = ShownPoints(sheet);
    int levels = 0;  // the source's is 0, a point fed from it 1
    for (int k = 1; k <= shown; ++k) levels = std::max(levels, sheet.depthOf(k) + 1);
    const Columns columns = ColumnsFor(width, levels);
    Drawing d(layout.marks, columns);
    DrawSource(d, sheet);
    if (shown == 0) {
        const int left = d.slotLeft(1);
        d.text(1, left, width - left, kNoPoints, Align::Left);
        layout.height = 2 * kDiagramRowHeight;
        return layout;
    }

    // Where each point (and the source, 0) stands, and how far down its connecting line
    // already goes: from the bottom of its symbol until the first point it feeds is joined.
    std::vector<int> levelOf(static_cast<std::size_t>(shown) + 1, 0);
    std::vector<int> joinedTo(static_cast<std::size_t>(shown) + 1,
                              Drawing::Middle(0) + kSymbolHeight / 2);
    int row = 0;
    for (const int k : TreeOrder(sheet, shown)) {
        ++row;
        const auto at = static_cast<std::size_t>(k);
        const auto feeder = static_cast<std::size_t>(sheet.feederOf(k));
        levelOf[at] = sheet.depthOf(k) + 1;
        joinedTo[at] = Drawing::Middle(row) + kSymbolHeight / 2;

        const PointResult& result = sheet.result(k);
        const bool fails = result.duty && !result.duty->holds;
        const int symbolLeft = d.symbol(row, levelOf[at], sheet.isTransformer(k) ? 2 : 0, fails);
        d.join(levelOf[feeder], joinedTo[feeder], row, symbolLeft);
        joinedTo[feeder] = Drawing::Middle(row);

        d.name(row, levelOf[at], sheet.pointName(k));
        d.run(row, RunText(sheet, k));
        if (!result.figures) {
            d.verdict(row, "no figures", false);
            continue;
        }
        // The verdict is worked from the label figure, so the figure beside it is that one.
        d.figure(row, AmpereText(result.figures->labelAmps));
        if (result.duty) d.verdict(row, DutyText(*result.duty), fails);
    }
    layout.height = (row + 1) * kDiagramRowHeight;
    return layout;
}

std::string DiagramDescription(const PanelsSheet& sheet) {
    const bool service = sheet.serviceSource();
    const std::string words = TransformerWords(sheet);
    std::string out = "One-line diagram: ";
    if (words.empty())
        out += service ? "service without figures" : "transformer without figures";
    else
        out += service ? words : "transformer " + words;
    const int shown = ShownPoints(sheet);
    if (shown == 0) return out + "; no run entered yet.";
    // What each point feeds, in list order: a point that feeds more than one says where its
    // branches go before the walk goes down the first of them.
    std::vector<std::vector<int>> feeds(static_cast<std::size_t>(shown) + 1);
    for (int k = 1; k <= shown; ++k)
        feeds[static_cast<std::size_t>(sheet.feederOf(k))].push_back(k);
    const auto branches = [&sheet](const std::vector<int>& to) {
        std::string words;
        for (std::size_t i = 0; i < to.size(); ++i)
            words += (i == 0 ? "" : i + 1 == to.size() ? " and " : ", ") + sheet.pointName(to[i]);
        return words;
    };
    for (const int k : TreeOrder(sheet, shown)) {
        out += "; " + sheet.pointName(k) + (sheet.isTransformer(k) ? ", a transformer" : "") +
               " fed from " + FeederWords(sheet, k);
        const std::string run = RunSentence(sheet, k);
        out += run.empty() ? ", no run" : ", " + run;
        const std::string transformer = PointTransformerSentence(sheet, k);
        if (!transformer.empty()) out += ", " + transformer;
        if (const Result<PointFigures>& figures = sheet.figures(k)) {
            out += ", " + AmpereText(figures->labelAmps);
            const std::string verdict = VerdictWords(sheet, k);
            if (!verdict.empty()) out += ", " + verdict;
        } else {
            out += ", no figures";
        }
        if (const std::vector<int>& to = feeds[static_cast<std::size_t>(k)]; to.size() > 1)
            out += ", branching to " + branches(to);
    }
    return out + ".";
}

}  // namespace tarvik
