// The logic of the window of the fault current at the panels: what the user entered (the
// study's own source, the assumptions of the calculation, the record's header and its points,
// each fed from the source or from a point above it, a run of conductor or a transformer with
// its primary run) and everything the window shows from them. It never reads nor writes the
// main window: the main window's transformer comes in only when the user takes it. Both
// bindings keep their texts here and show what it answers.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/phase.h"
#include "core/point_to_point.h"
#include "core/result.h"
#include "core/service_source.h"
#include "logic/main_figures.h"
#include "logic/panels_layout.h"
#include "logic/point_results.h"

namespace tarvik {

// What the sheet holds of one input: a box's text, or the chosen item of a combo box (nullopt
// for a followed choice the user has not made; a feeder's point number, 0 for the source).
struct InputValue {
    std::string text;
    std::optional<std::size_t> item;
    // What a number box's text was last found to be (the number, or why it cannot be used),
    // and the text it was found in: the sheet checks a text again only once it changed.
    mutable std::optional<std::string> checkedText;
    mutable std::optional<double> number;
    mutable std::string problem;
    friend bool operator==(const InputValue& a, const InputValue& b) {
        return a.text == b.text && a.item == b.item;
    }
};
// The window's inputs and one point's, in the order of the layout's tables.
using WindowInputs = std::array<InputValue, kWindowInputCount>;
using PointInputs = std::array<InputValue, kPointInputCount>;

// The texts the window shows for a point's results, and what a screen reader adds to them.
struct PointTexts {
    std::string fault, faultLN, faultM, duty, drop;
    std::string spokenDuty, spokenDrop;  // "22 kA holds", "drop 2.66 %"
    // Why the drop is empty where the window can tell ("no table row for 14 AWG aluminum").
    std::string dropNote;
    bool dutyFails = false, dropHigh = false;
    friend bool operator==(const PointTexts&, const PointTexts&) = default;
};

inline constexpr std::size_t kWindowFieldCount = kWindowFields.size();
inline constexpr std::size_t kPointFieldCount = kPointFields.size();

// A point's results and, for each of its boxes (by its place in the point's table), the
// problem of its value ("" when it can be used) with the text it was found in.
struct PointReadout {
    PointTexts texts;
    std::array<std::string, kPointFieldCount> problems;
    std::array<std::string, kPointFieldCount> problemTexts;
    friend bool operator==(const PointReadout&, const PointReadout&) = default;
};

// Every text the window shows that a user's input can change: the source and motor lines,
// the window's boxes' problems and each point's readout. Compared before and after an input
// to tell what to say.
struct PanelsReadout {
    std::string source;
    std::string motors;
    std::array<std::string, kWindowFieldCount> problems;      // by place in kWindowFields
    std::array<std::string, kWindowFieldCount> problemTexts;  // the text found wanting
    std::vector<PointReadout> points;
    friend bool operator==(const PanelsReadout&, const PanelsReadout&) = default;
};

// What the source of the study is, as the calculation takes it: the transformer (with the
// utility's current at its primary, if known) or the utility's figure at the service.
struct StudySource {
    // A service: the utility's current there, its voltage and phase, the motors' amperes.
    std::optional<ServiceSource> service;
    // Else the transformer, its impedance as the calculation takes it.
    TransformerSource transformer{};
    double nameplateImpedance = 0;  // the transformer's, before the worst case
    double primaryVolts = 0;        // 0 when not given
    Phase phase = Phase::Three;
    double volts = 0;  // the secondary's, or the service's
    bool lineToNeutral = false;
    double motorAmps = 0;  // what the motors add at each point on the source's level
};

class PanelsSheet {
  public:
    // A new study: kNewStudyPoints points, each fed from the one above it, and no source yet.
    PanelsSheet();

    // The items of a combo box whose items do not depend on the study, in the order shown.
    static std::span<const std::string_view> Items(PanelField combo);
    // Index of the item whose text is `item`, nullopt when there is none.
    static std::optional<std::size_t> FindItem(PanelField combo, std::string_view item);
    // The items of any combo box: a point's feeders read "Source" and "1. MSB", one for each
    // point above it.
    std::vector<std::string> items(PanelCtl combo) const;
    std::optional<std::size_t> findItem(PanelCtl combo, std::string_view item) const;

    // How many points the study has.
    int points() const { return static_cast<int>(points_.size()); }
    // A count that grows with every change of an input: equal counts, the same inputs.
    std::uint64_t revision() const { return revision_; }

    // Text boxes: whatever the user typed is kept, up to the box's length in characters.
    void setText(PanelCtl box, std::string_view text);
    const std::string& text(PanelCtl box) const;
    // Combo boxes: the index of the chosen item.
    void choose(PanelCtl combo, std::size_t index);
    std::size_t chosen(PanelCtl combo) const;
    // The inputs as they stand, in the order of the layout's tables.
    const WindowInputs& windowInputs() const { return window_; }
    const PointInputs& pointInputs(int point) const;
    // The user's choice of Secondary; nullopt while it follows the secondary voltage.
    std::optional<std::size_t> secondaryChoice() const;
    // Whether `c` is offered to the user now: the single-phase secondary's winding only for a
    // single-phase source (a three-phase source has none to choose); every other control
    // always. A control not offered takes no input and no focus, on both bindings.
    bool offered(PanelCtl c) const;
    // Whether the user has made the followed choice `combo` (it no longer follows).
    bool chosenByUser(PanelCtl combo) const;
    // Forgets that choice: Secondary follows the secondary voltage again, as before any.
    void followSecondaryVoltage() { forgetChoice({PanelField::Secondary, 0}); }
    // Forgets the user's choice of a followed choice, which then follows again; nothing for
    // any other control.
    void forgetChoice(PanelCtl combo);

    // Every input at once, as a study holds them: the window's and each point's (at most
    // kMostPoints), and the date its figures were worked out on ("" for none kept: today). A
    // text is cut to its box, a choice that is none of its box's items becomes the box's
    // first, a feeder not above its point the source. One recompute.
    void load(const WindowInputs& window, std::vector<PointInputs> points,
              std::string_view calculatedOn = {});

    // The date of calculation, YYYY-MM-DD: the day the figures last changed. An input that
    // changes a figure (a length, a rating, the source) dates them today; one that changes
    // none (a name, the project, a point moved) leaves the date. Figures brought back to those
    // of the study as loaded, or as last kept, take that study's date again. "" while the
    // sheet has no clock and no date was loaded.
    const std::string& calculatedOn() const { return calculatedOn_; }
    // Where today's date (YYYY-MM-DD) is read when the figures change. A sheet whose date was
    // never loaded nor kept is dated today by it.
    void dateBy(std::function<std::string()> today);
    // The figures as they stand keep their date: a return to them takes it again (the study
    // was saved with it, or begun).
    void keepDate();

    // The main window's transformer as the study's source: a transformer of that phase,
    // rating, voltages and impedance (a field that shows no number leaves its box empty).
    void takeSource(const MainFigures& main);

    // The list of points. A point added comes at the end, fed from the point above it.
    // Removing a point has its points fed from its feeder. A move by one place is refused
    // (with the reason, in the user's words) when it would list a point above its feeder.
    Result<void> addPoint();
    void removePoint(int point);
    Result<void> movePoint(int point, int by);
    // Whether any point is fed from `point`.
    bool feedsOthers(int point) const;
    // The point `point` is fed from, 0 for the source.
    int feederOf(int point) const;
    // How many feeders lie between the point and the source (0: fed from the source).
    int depthOf(int point) const;
    bool isTransformer(int point) const;
    // Whether the source is the utility's figure at the service.
    bool serviceSource() const;
    // The phase of the source as its boxes choose it, the service's or the transformer's.
    Phase sourcePhase() const;

    // The caption of a label or button.
    std::string caption(PanelCtl c) const;
    // Why the value of a text box cannot be used, "" when it can.
    const std::string& problem(PanelCtl box) const;
    // The number a numeric box holds once checked; nullopt when it is empty or marked.
    std::optional<double> number(PanelCtl box) const { return value(box); }
    // What a result label says beyond its text, for its tooltip (why a drop is empty); "".
    std::string note(PanelCtl label) const;
    // Whether a result stands out: equipment that fails its duty, a drop over the advice.
    bool flagged(PanelCtl label) const;

    const PanelsReadout& readout() const { return readout_; }
    // Whether point `point` (1 to points()) has figures, and if not, why.
    const Result<PointFigures>& figures(int point) const { return result(point).figures; }
    // Everything worked out for the point: its figures, its equipment's duty, its drop.
    const PointResult& result(int point) const;
    // How many points have figures.
    int pointsWorkedOut() const;
    // Whether point `point` is in use: it has figures, or a length typed that gives none (and
    // the record says why). An empty point of a new study is not.
    bool inUse(int point) const;
    // The source the figures start from, as the calculation takes it; nullopt when there is
    // none to start from.
    const std::optional<StudySource>& source() const { return source_; }
    // The source's transformer, nullopt for a service or when there is none.
    std::optional<TransformerSource> transformer() const;
    // Whether the worst-case impedance is taken.
    bool worstCase() const;
    // The name a point goes by: what the user typed on one line, else "Point k".
    std::string pointName(int point) const;

    // Whether a record can be made now; if not, why, naming the first field that holds a
    // value that cannot be used.
    Result<void> mayMakeRecord() const;
    // The plain-text record of the calculation dated `date` (YYYY-MM-DD): PanelsRecord laid
    // out as text.
    std::string datedRecord(std::string_view date) const;

  private:
    // Where the sheet keeps the input `box`; nullptr for a control that is none.
    InputValue* input(PanelCtl box);
    const InputValue* input(PanelCtl box) const;
    // The chosen item of a point's combo box.
    std::size_t item(int point, PanelField combo) const { return chosen({combo, Point(point)}); }
    static std::uint16_t Point(int point) { return static_cast<std::uint16_t>(point); }
    // The value of a numeric box once checked; nullopt when it is empty or marked.
    std::optional<double> value(PanelCtl box) const;
    std::string& mark(PanelCtl box);
    // The number box's text checked, once for each text it holds.
    const InputValue& checked(PanelCtl box) const;
    // A point's run once its fields are checked; nullopt when it has none or cannot be used.
    std::optional<ConductorRun> run(int point) const;
    // A transformer point's transformer once its fields are checked.
    Result<PointTransformer> pointTransformer(int point) const;
    std::optional<StudySource> readSource();
    PointInputs newPoint(int number) const;
    void checkFields();
    void workOutFigures();
    void explainMissingFigures();
    void checkDuties();
    // The drop to point `point`, whose figures are `f`, from its feeder's drop (volts since its
    // level began, the percent its level began with, or why it has none).
    Result<PointDrop> dropTo(int point, const PointFigures& f, std::optional<double> feederVolts,
                             double basePercent, const std::string& feederWhy,
                             std::optional<double> powerFactor) const;
    // The texts of each point's results, from what was worked out.
    void writeResults();
    void recompute();
    // Dates the figures worked out anew, once they differ from those before.
    void dateFigures();

    // Every figure worked out, as numbers: the source's and motors' lines, and each point's
    // figures, duty and drop in no order of the list's (moving a point changes no figure).
    // Equal, the same figures.
    struct WorkedFigures {
        std::string source, motors;
        std::vector<std::vector<double>> points;
        friend bool operator==(const WorkedFigures&, const WorkedFigures&) = default;
    };
    WorkedFigures workedFigures() const;

    WindowInputs window_;
    std::vector<PointInputs> points_;
    // Worked out by recompute().
    std::vector<PointResult> results_;
    std::optional<StudySource> source_;
    PanelsReadout readout_;
    std::uint64_t revision_ = 0;
    // The date of calculation, the figures it was given for, and the figures and date of the
    // study as loaded or last kept.
    std::function<std::string()> today_;
    std::string calculatedOn_;
    WorkedFigures worked_;
    struct DatedFigures {
        WorkedFigures figures;
        std::string date;
    };
    std::optional<DatedFigures> kept_;
    bool loading_ = false;
    // The numbers a point's texts were written from, and the texts, point by point.
    struct ResultNumbers {
        std::optional<std::array<double, 3>> figures;
        std::optional<std::array<int, 4>> duty;
        std::optional<std::array<double, 3>> drop;
        std::string dropNote;
        friend bool operator==(const ResultNumbers&, const ResultNumbers&) = default;
    };
    std::vector<std::pair<std::optional<ResultNumbers>, PointTexts>> textMemo_;
};

// What a screen reader says after an input once the window has settled: the source line and a
// field that became unusable, then the results that changed, point by point, the points that
// now fail first. "" when nothing it shows changed.
std::string SpokenChange(const PanelsReadout& before, const PanelsReadout& after,
                         const PanelsSheet& sheet);
// One point's results as said: "Service: 8,978 A, line to neutral 5,156 A, with motors
// 13,978 A, 5 kA FAILS, drop 0.71 %.", or "Service: no result.".
std::string SpokenPointResults(const std::string& name, const PointTexts& texts);
// A whole study as said once it has settled after it was opened: `heading` ("Opened
// warehouse.tarvik, 3 points"), then every point that fails, then every other point over
// 3 % of drop, or that none does.
std::string SpokenStudySummary(const std::string& heading, const PanelsReadout& readout,
                               const PanelsSheet& sheet);

}  // namespace tarvik
