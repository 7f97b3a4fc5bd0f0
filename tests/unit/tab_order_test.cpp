// Where Tab and Shift+Tab go: the stops inside the window as the layout sizes it, round the
// end, with the exclusive phase pair entered at its selected option wherever that stands.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "logic/layout.h"
#include "ui/panels_shown.h"
#include "ui/panels_state.h"
#include "ui/window_record.h"

namespace tarvik {
namespace {

enum class Layout { Compact, Transformer };

struct TabCase {
    Layout layout;
    std::optional<Ctl> selected;  // the selected option; none walks the tab stops as set
    Ctl from;
    bool forward;
    Ctl expected;
};

constexpr TabCase kCases[]{
    // "3 - Phase" selected: the pair's stop is TPh's place, after the impedance.
    {Layout::Compact, Ctl::TPh, Ctl::Factor, true, Ctl::TPh},  // V2, Imped lie outside
    {Layout::Compact, Ctl::TPh, Ctl::TPh, true, Ctl::Trbutton},
    {Layout::Compact, Ctl::TPh, Ctl::V, false, Ctl::Command3D1},  // CommandSC lies outside
    {Layout::Compact, Ctl::TPh, Ctl::Trbutton, false, Ctl::TPh},
    // "1 - Phase" selected: the stop moves to SPh's place, first in the order; TPh's place is
    // no stop, so Tab never lands on the option that is not selected.
    {Layout::Compact, Ctl::SPh, Ctl::V, false, Ctl::SPh},
    {Layout::Compact, Ctl::SPh, Ctl::Command3D1, true, Ctl::SPh},
    {Layout::Compact, Ctl::SPh, Ctl::Factor, true, Ctl::Trbutton},
    {Layout::Compact, Ctl::SPh, Ctl::Trbutton, false, Ctl::Factor},
    {Layout::Compact, Ctl::SPh, Ctl::SPh, true, Ctl::V},
    {Layout::Compact, Ctl::SPh, Ctl::SPh, false, Ctl::Command3D1},
    // The transformer layout shows the button to the panels window, the last stop.
    {Layout::Transformer, Ctl::SPh, Ctl::CommandSC, true, Ctl::PanelsButton},
    {Layout::Transformer, Ctl::SPh, Ctl::PanelsButton, true, Ctl::SPh},
    {Layout::Transformer, Ctl::TPh, Ctl::V, false, Ctl::PanelsButton},
    {Layout::Transformer, Ctl::TPh, Ctl::PanelsButton, false, Ctl::CommandSC},
    {Layout::Transformer, Ctl::SPh, Ctl::Imped, true, Ctl::Trbutton},
    {Layout::Transformer, Ctl::TPh, Ctl::Imped, true, Ctl::TPh},
    // Without the selection (where the keys go when their control is disabled): the tab
    // stops as set, SPh none.
    {Layout::Compact, std::nullopt, Ctl::Command3D1, true, Ctl::V},
    {Layout::Compact, std::nullopt, Ctl::Factor, true, Ctl::TPh},
};

// The panels window's: its window-wide boxes and combo boxes (with the button that takes the
// main window's transformer after the source's kind), then each point's inputs and buttons row
// by row, the button that adds a point, then the buttons along the bottom.
TEST(TabOrder, PanelsWindowWalksTheRowsThenTheButtons) {
    const std::vector<PanelCtl> order = PanelsTabOrder(kNewStudyPoints);
    constexpr std::size_t kWindowWide = 19, kPerPoint = 19;
    // Add point, then along the bottom, left to right: Copy record, Print, Open, Save, Save As,
    // Export PDF, Export CSV, Close. The diagram takes no focus.
    constexpr std::size_t kButtons = 9;
    ASSERT_EQ(order.size(), kWindowWide + kPerPoint * kNewStudyPoints + kButtons);
    EXPECT_EQ(order.front(), (PanelCtl{PanelField::Project, 0}));
    EXPECT_EQ(order[2], (PanelCtl{PanelField::SourceKind, 0}));
    EXPECT_EQ(order[3], (PanelCtl{PanelField::TakeFromMain, 0}));
    EXPECT_EQ(order[kWindowWide - 1], (PanelCtl{PanelField::MotorLoad, 0}));
    EXPECT_EQ(order[kWindowWide], (PanelCtl{PanelField::Name, 1}));
    EXPECT_EQ(order[kWindowWide + 1], (PanelCtl{PanelField::FedFrom, 1}));
    EXPECT_EQ(order[kWindowWide + 9], (PanelCtl{PanelField::Load, 1}));
    EXPECT_EQ(order[kWindowWide + 12], (PanelCtl{PanelField::Remove, 1}));
    EXPECT_EQ(order[kWindowWide + kPerPoint - 1], (PanelCtl{PanelField::XfXR, 1}));
    EXPECT_EQ(order[kWindowWide + kPerPoint], (PanelCtl{PanelField::Name, 2}));
    EXPECT_EQ(order[order.size() - kButtons - 1], (PanelCtl{PanelField::XfXR, kNewStudyPoints}));
    EXPECT_EQ(order[order.size() - kButtons], (PanelCtl{PanelField::AddPoint, 0}));
    EXPECT_EQ(order[order.size() - kButtons + 1], (PanelCtl{PanelField::Copy, 0}));
    EXPECT_EQ(order[order.size() - kButtons + 3], (PanelCtl{PanelField::Open, 0}));
    EXPECT_EQ(order[order.size() - 2], (PanelCtl{PanelField::ExportCsv, 0}));
    EXPECT_EQ(order.back(), (PanelCtl{PanelField::Close, 0}));
}

// The single-phase secondary's winding is a stop only while the source is single-phase: Tab
// passes over it on a three-phase source, both ways.
TEST(TabOrder, PanelsWindowPassesOverAChoiceNotOffered) {
    using enum PanelField;
    PanelsSheet sheet;
    sheet.takeSource({.phase = Phase::Three, .secondaryVolts = 208});
    EXPECT_EQ(NextPanelsTabStop(sheet, PanelCtl{Tolerance, 0}, true), (PanelCtl{MotorLoad, 0}));
    EXPECT_EQ(NextPanelsTabStop(sheet, PanelCtl{MotorLoad, 0}, false), (PanelCtl{Tolerance, 0}));
    sheet.takeSource({.phase = Phase::Single, .secondaryVolts = 208});
    EXPECT_EQ(NextPanelsTabStop(sheet, PanelCtl{Tolerance, 0}, true), (PanelCtl{Secondary, 0}));
    EXPECT_EQ(NextPanelsTabStop(sheet, PanelCtl{MotorLoad, 0}, false), (PanelCtl{Secondary, 0}));
}

TEST(TabOrder, EntersThePhasePairAtTheSelectedOption) {
    for (const TabCase& c : kCases) {
        WindowRecord record;
        if (c.layout == Layout::Transformer) {
            record.setWidth(Form::Tarvik, kTransformerSize.width);
            record.setHeight(Form::Tarvik, kTransformerSize.height);
            record.setVisible(Ctl::PanelsButton, true);
        }
        const std::optional<Ctl> next = record.nextTabStop(c.from, c.forward, c.selected);
        EXPECT_EQ(next, c.expected)
            << Spec(c.from).name << (c.forward ? " Tab" : " Shift+Tab")
            << (c.selected ? " with " : "") << (c.selected ? Spec(*c.selected).name : "")
            << (c.layout == Layout::Compact ? ", compact" : ", transformer");
    }
}

}  // namespace
}  // namespace tarvik
