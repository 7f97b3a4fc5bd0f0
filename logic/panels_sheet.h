// The logic of the window of the fault current at the panels: what the user entered (the
// utility current, the assumptions of the calculation, the record's header and six points,
// each a run of conductor), what the main window shows of the transformer, and everything the
// window shows from them. It reads the main window and never writes into it. Both bindings
// keep their texts here and show what it answers.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/phase.h"
#include "core/point_to_point.h"
#include "logic/main_figures.h"
#include "logic/panels_layout.h"

namespace tarvik {

// Every text the window shows that a user's input can change: the source and motor lines,
// the three results of each point, and for each text box the problem of its value ("" when
// it can be used) with the text it was found in. Compared before and after an input to tell
// what to say.
struct PanelsReadout {
    std::string source;
    std::string motors;
    // Fault, FaultLN, FaultM, Duty, Drop of each point.
    std::array<std::array<std::string, 5>, kPanelPoints> results;
    // What a screen reader adds for the duty and the drop: "22 kA holds", "drop 2.66 %".
    std::array<std::array<std::string, 2>, kPanelPoints> spokenChecks;
    // Why a drop is empty where the window can tell ("no table row for 14 AWG aluminum").
    std::array<std::string, kPanelPoints> dropNotes;
    // A point whose equipment fails its duty, or whose drop is over the advice.
    std::array<bool, kPanelPoints> dutyFails{}, dropHigh{};
    std::array<std::string, kPanelControlCount> problems;      // by PanelIndex
    std::array<std::string, kPanelControlCount> problemTexts;  // the text found wanting
    friend bool operator==(const PanelsReadout&, const PanelsReadout&) = default;
};

class PanelsSheet {
  public:
    PanelsSheet();

    // The items of a combo box, in the order shown.
    static std::span<const std::string_view> Items(PanelField combo);
    // Index of the item whose text is `item`, nullopt when there is none.
    static std::optional<std::size_t> FindItem(PanelField combo, std::string_view item);

    // Text boxes: whatever the user typed is kept, up to the box's length in characters.
    void setText(PanelCtl box, std::string_view text);
    const std::string& text(PanelCtl box) const;
    // Combo boxes: the index of the chosen item.
    void choose(PanelCtl combo, std::size_t index);
    std::size_t chosen(PanelCtl combo) const;
    // The user's choice of Secondary; nullopt while it follows the secondary voltage.
    std::optional<std::size_t> secondaryChoice() const { return secondary_; }
    // Forgets that choice: Secondary follows the secondary voltage again, as before any.
    void followSecondaryVoltage();

    // The main window's figures; false when they are what the sheet had.
    bool setMainFigures(const MainFigures& figures);

    // The caption of a label or button.
    std::string caption(PanelCtl c) const;
    // Why the value of a text box cannot be used, "" when it can.
    const std::string& problem(PanelCtl box) const;
    // What a result label says beyond its text, for its tooltip (why a drop is empty); "".
    std::string note(PanelCtl label) const;
    // Whether a result stands out: equipment that fails its duty, a drop over the advice.
    bool flagged(PanelCtl label) const;

    const PanelsReadout& readout() const { return readout_; }
    // How many points have a figure (the unbroken chain from point 1).
    int computedPoints() const { return static_cast<int>(faults_.size()); }
    // The run and the figures of each point of that chain, in order; for a report of the
    // calculation (the conductor constant C, the factors f and M).
    const std::vector<ConductorRun>& runs() const { return runs_; }
    const std::vector<PointFault>& faults() const { return faults_; }
    // The main window's figures the sheet works from.
    const MainFigures& mainFigures() const { return main_; }
    // The name a point goes by: what the user typed on one line, else "Point k".
    std::string pointName(int point) const;

    // Why no record can be made now, naming the first field that holds a value that cannot be
    // used; nullopt when a record can be made.
    std::optional<std::string> recordRefusal() const;
    // The plain-text record of the calculation, dated `date` (YYYY-MM-DD): the header, the
    // transformer and source, the assumptions, one line per point with a run, and for each
    // computed point a block for the equipment label.
    std::string datedRecord(std::string_view date) const;

  private:
    struct Point {
        std::string name, length, sets, load;
        std::size_t size = 0, metal = 0, raceway = 0, rating = 0;
    };
    // The text of a box, the chosen index of a combo box; nullptr for any other control.
    std::string* held(PanelCtl box);
    std::size_t* choice(PanelCtl combo);
    // The value of a numeric box once checked; nullopt when it is empty or marked.
    std::optional<double> value(PanelCtl box) const;
    std::string& mark(PanelCtl box);
    // A point's run once its fields are checked; nullopt when it has none or cannot be used.
    std::optional<ConductorRun> run(int point) const;
    std::optional<TransformerSource> source() const;
    bool worstCase() const;
    void checkFields();
    void workOutFigures();
    void recompute();

    void checkDuties();
    void workOutDrops();

    std::string utility_, utilitySource_, project_, preparedBy_, motorLoad_, loadPowerFactor_;
    std::size_t tolerance_ = 0;
    // The user's choice of secondary; until one is made it follows the secondary voltage.
    std::optional<std::size_t> secondary_;
    std::array<Point, kPanelPoints> points_;
    MainFigures main_;
    // Worked out by recompute().
    std::vector<PointFault> faults_;  // one per point of the unbroken chain from point 1
    std::vector<ConductorRun> runs_;
    std::optional<TransformerSource> source_;
    PanelsReadout readout_;
};

// What a screen reader says after an input once the window has settled: the results that
// changed, point by point, and a field that became unusable. "" when nothing it shows changed.
std::string SpokenChange(const PanelsReadout& before, const PanelsReadout& after,
                         const PanelsSheet& sheet);

}  // namespace tarvik
