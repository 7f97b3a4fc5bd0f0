/*
 * Receives the events of both windows and passes each to the code that handles it, together with
 * the shared state_ and ops_. load sets the starting values, size and position; after that, edits,
 * clicks, steps and timer ticks change the state and the window through the same two objects.
 * figures hands the shown numbers to the panels window, and switchLayout changes between the
 * compact and the transformer layout.
 */
#include "logic/main_form.h"

#include <array>

#include "core/number_reading.h"
#include "core/number_writing.h"
#include "logic/field_edit.h"
#include "logic/hint_panel.h"
#include "logic/layout.h"
#include "logic/multiplier_buttons.h"
#include "logic/stepping.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
using StepFn = void (*)(CalcState&, WindowOps&, StepDirection);

// The step each spin button runs (also its field's arrow keys: see kSpinFields).
struct SpinBinding {
    Ctl spin;
    StepFn step;
};
constexpr std::array kSpins{
    SpinBinding{Ctl::VS, StepVoltage},      SpinBinding{Ctl::V2S, StepSecVoltage},
    SpinBinding{Ctl::AS, StepCurrent},      SpinBinding{Ctl::PS, StepPower},
    SpinBinding{Ctl::PFS, StepPowerFactor}, SpinBinding{Ctl::ImpSpin, StepImpedance},
};
// Compares only the counts; that each spin button has its own row in both tables is up to whoever
// edits them.
static_assert(kSpins.size() == kSpinFields.size());

// With byField, c is matched against the field the spin button steps: V finds the VS row, because
// SteppedField(VS) is V. Null means the control steps nothing, and both callers then do nothing.
const SpinBinding* FindSpin(Ctl c, bool byField) {
    for (const SpinBinding& b : kSpins)
        if ((byField ? SteppedField(b.spin) : b.spin) == c) return &b;
    return nullptr;
}

// The captions the layout switch gives the two frames whose meaning changes.
struct LayoutCaptions {
    std::string_view voltage;
    std::string_view current;
};
constexpr LayoutCaptions kTransformerCaptions{"Primary Voltage", "Primary Current"};
constexpr LayoutCaptions kCompactCaptions{"System Voltage", "Current"};
}  // namespace

void MainForm::load() {
    CalcState& s = state_;
    s.Voltage = CalcValue::Whole(208);
    ops_.setText(Ctl::V, s.Voltage.textForm());
    s.Current = CalcValue::Whole(10);
    s.SecVoltage = CalcValue::Whole(208);
    ops_.setText(Ctl::V2, "208");
    s.SecCurrent = CalcValue::Whole(10);
    // Set after the text of V, whose change handling stores a power read from W and would
    // overwrite this one.
    s.Power = CalcValue::Whole(2958);
    s.PowerFactor = CalcValue::Whole(1);
    // Both factors agree with the 125% in the buttons' first captions: 10 A times 1.25 is the 12.5
    // the layout shows.
    s.SecCurrentFactor = 1.25;
    s.CurrentFactor = 1.25;
    s.OverRangeFlag = 0;
    s.Impedance = 2;
    ops_.setText(Ctl::Imped, NumberToText(s.Impedance));
    s.HintLatch = 0;
    ops_.setHeight(Form::Tarvik, kCompactSize.height);
    ops_.setWidth(Form::Tarvik, kCompactSize.width);
    // Centring comes after both size calls, since it depends on the final size.
    CentreOnScreen(ops_, Form::Tarvik);
    ShowStartupNote(ops_);
}

bool MainForm::keyPress(char32_t ch) {
    return FilterKey(ops_, ch);
}

void MainForm::arrowKey(Ctl box, StepDirection direction) {
    if (const SpinBinding* b = FindSpin(box, true)) b->step(state_, ops_, direction);
}

void MainForm::change(Ctl box) {
    FieldChanged(state_, ops_, box);
}
void MainForm::gotFocus(Ctl c) {
    FieldGotFocus(state_, ops_, c);
}
void MainForm::lostFocus(Ctl c) {
    FieldLostFocus(state_, ops_, c);
}

void MainForm::click(Ctl c) {
    switch (c) {
        case Ctl::Command1:
            ClickCurrentMultiplier(state_, ops_);
            break;
        case Ctl::CommandSC:
            ClickSecondaryMultiplier(state_, ops_);
            break;
        case Ctl::Trbutton:
            switchLayout();
            break;
        case Ctl::Command3D1:
            ops_.endProgram();
            break;
        case Ctl::Command3D2:
            ops_.showAbout();
            break;
        case Ctl::PanelsButton:
            ops_.showPanels();
            break;
        case Ctl::SPh:
            ClickSinglePhase(state_, ops_);
            break;
        case Ctl::TPh:
            ClickThreePhase(state_, ops_);
            break;
        default:
            break;
    }
}

void MainForm::spin(Ctl spin, StepDirection half) {
    if (const SpinBinding* b = FindSpin(spin, false)) b->step(state_, ops_, half);
}

void MainForm::mouseMove(std::optional<Ctl> c) {
    HintMouseMove(state_, ops_, c);
}

// A timer that belongs to neither mode is ignored.
void MainForm::tick(Ctl timer) {
    if (timer == TimerOf(RecalcMode::Power)) PowerTick(state_, ops_);
    if (timer == TimerOf(RecalcMode::Current)) CurrentTick(state_, ops_);
}

MainFigures MainForm::figures() const {
    // What the fields show, read whole ("13,800" is 13800); a field that shows no number
    // gives 0, which the panels window reports as missing.
    const auto shown = [this](Ctl field) {
        const std::string text = ops_.text(field);
        return IsNumericText(text) ? TextToNumber(text).value_or(0) : 0;
    };
    // The texts are used rather than state_ because the two can differ: emptying V2 leaves
    // SecVoltage at its last number, while here it gives 0.
    return {.phase = SelectedPhase(ops_),
            .primaryVolts = shown(Ctl::V),
            .secondaryVolts = shown(Ctl::V2),
            .ratingVA = shown(Ctl::W),
            .impedancePercent = shown(Ctl::Imped)};
}

void MainForm::switchLayout() {
    // Read once, before any resizing: the layout is told by the width, with 4790 and 8235 on
    // either side of the 6500 threshold, so asking again after setWidth would give the opposite
    // answer.
    const bool toWide = !IsTransformerLayout(ops_);
    const LayoutCaptions& captions = toWide ? kTransformerCaptions : kCompactCaptions;
    if (toWide) {
        ops_.setWidth(Form::Tarvik, kTransformerSize.width);
        ops_.setHeight(Form::Tarvik, kTransformerSize.height);
    } else {
        ops_.setWidth(Form::Tarvik, kCompactSize.width);
        ops_.setHeight(Form::Tarvik, kCompactSize.height);
        // The transformer block disables and hides these while the wide layout is shown.
        ops_.setEnabled(Ctl::Factor, true);
        ops_.setVisible(Ctl::PFS, true);
    }
    ops_.setCaption(Ctl::Frame3D1, captions.voltage);
    ops_.setCaption(Ctl::Frame3D2, captions.current);
    // In the compact layout V2 must not take the focus by Tab: its frame starts at 4785 twips in a
    // window 4790 wide, so the user could not see it.
    ops_.setTabStop(Ctl::V2, toWide);
    ops_.setVisible(Ctl::PanelsButton, toWide);
    // Last, so that the new width and height are the ones centred.
    CentreOnScreen(ops_, Form::Tarvik);
}

void MainForm::aboutLoad() {
    CentreOnScreen(ops_, Form::About);
}

void MainForm::aboutClick(std::optional<Ctl> c) {
    // The background, the OK button and the link label close the window; clicks on its other
    // controls do nothing.
    if (!c || *c == Ctl::AboutCommand3 || *c == Ctl::AboutLabel1) ops_.closeAbout();
}

// Runs whenever the About window closes; asking to close again while closing does nothing.
void MainForm::aboutUnload() {
    ops_.closeAbout();
}

}  // namespace tarvik
