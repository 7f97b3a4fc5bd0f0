// The logic of the window of the fault current at the panels: what the user entered (the
// utility current and six points, each a run of conductor), what the main window holds of
// the transformer, and everything the window shows from them. It reads the main window and
// never writes into it. Both bindings keep their texts here and show what it answers.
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
// the three results of each point and the marks of the fields that do not hold a usable
// value (empty when the field is fine). Compared before and after an input to tell what to
// say.
struct PanelsReadout {
    std::string source;
    std::array<std::array<std::string, 3>, kPanelPoints> results;  // Fault, FaultLN, FaultM
    std::string utilityProblem;
    std::array<std::array<std::string, 2>, kPanelPoints> problems;  // Length, Sets
    friend bool operator==(const PanelsReadout&, const PanelsReadout&) = default;
};

class PanelsSheet {
  public:
    PanelsSheet();

    // The items of a combo box, in the order shown.
    static std::span<const std::string_view> Items(PanelField combo);

    // Text boxes (Utility, Name, Length, Sets): whatever the user typed is kept.
    void setText(PanelCtl box, std::string_view text);
    const std::string& text(PanelCtl box) const;
    // Combo boxes (Size, Metal, Raceway): the index of the chosen item.
    void choose(PanelCtl combo, std::size_t index);
    std::size_t chosen(PanelCtl combo) const;
    // Index of the item whose text is `item`, nullopt when there is none.
    static std::optional<std::size_t> FindItem(PanelField combo, std::string_view item);

    // The main window's figures; false when they are what the sheet had.
    bool setMainFigures(const MainFigures& figures);

    // The caption of a label or button.
    std::string caption(PanelCtl c) const;
    // Why the value of a text box cannot be used, "" when it can.
    std::string problem(PanelCtl box) const;

    const PanelsReadout& readout() const { return readout_; }

    // The plain-text record of the calculation, dated `date` (YYYY-MM-DD): the transformer and
    // source, the method, the motor assumption, one line per point, and for each computed point
    // a block for the equipment label.
    std::string record(std::string_view date) const;

  private:
    struct Point {
        std::string name, length, sets;
        std::size_t size = 0, metal = 0, raceway = 0;
    };
    // The text of a box, the chosen index of a combo box; nullptr for any other control.
    std::string* held(PanelCtl box);
    std::size_t* choice(PanelCtl combo);
    // A point's run once its fields are checked; nullopt ends the chain there.
    std::optional<ConductorRun> run(int point) const;
    std::optional<TransformerSource> source() const;
    void recompute();

    std::string utility_;
    std::array<Point, kPanelPoints> points_;
    MainFigures main_;
    // Worked out by recompute().
    std::vector<PointFault> faults_;  // one per point of the unbroken chain from point 1
    std::vector<ConductorRun> runs_;
    PanelsReadout readout_;
    std::string motors_;
};

// What a screen reader says after an input once the window has settled: the results that
// changed, point by point, and a field that became unusable. "" when nothing it shows changed.
std::string SpokenChange(const PanelsReadout& before, const PanelsReadout& after,
                         const PanelsSheet& sheet);

// A whole number of amperes with thousands separators and the unit: "8,978 A".
std::string Amperes(double amps);
// A number with thousands separators and at most `decimals` decimals, trailing zeros dropped:
// "1,500", "112.5", "2.7".
std::string Grouped(double value, int decimals);

}  // namespace tarvik
