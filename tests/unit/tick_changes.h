// What a tick can change in a window, each once with a new value and once with the value it
// had: a table both bindings' tests play, so that a window operation of either binding that
// forgets to note its change fails, rather than putting a stale window to sleep.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/calc_state.h"
#include "logic/window_ops.h"
#include "tests/unit/quiet_events.h"

namespace tarvik {

// Events whose tick does what a test gives it to the window and to a state, nothing else.
class TickOnly final : public QuietEvents {
  public:
    std::function<void()> onTick;
    CalcState state;

    void tick(Ctl) override {
        if (onTick) onTick();
    }
};

struct TickChange {
    std::string_view name;
    std::function<void(WindowOps&, CalcState&)> tick;
    bool settles;  // the tick changed nothing
};

// Every window operation the logic has that changes something; the state's values too. The
// state before the tick holds the voltage "208", the window as it starts.
inline std::vector<TickChange> EveryTickChange() {
    constexpr bool kAwake = false, kSettled = true;
    return {
        {"nothing", [](WindowOps&, CalcState&) {}, kSettled},
        {"a new text", [](WindowOps& o, CalcState&) { o.setText(Ctl::V, "1"); }, kAwake},
        {"the same text", [](WindowOps& o, CalcState&) { o.setText(Ctl::V, o.text(Ctl::V)); },
         kSettled},
        {"a new caption", [](WindowOps& o, CalcState&) { o.setCaption(Ctl::W, "1"); }, kAwake},
        {"the same caption",
         [](WindowOps& o, CalcState&) { o.setCaption(Ctl::W, o.caption(Ctl::W)); }, kSettled},
        {"a new colour", [](WindowOps& o, CalcState&) { o.setForeColor(Ctl::Label5, kRed); },
         kAwake},
        {"the same colour", [](WindowOps& o, CalcState&) { o.setForeColor(Ctl::Label5, kBlack); },
         kSettled},
        {"disabled", [](WindowOps& o, CalcState&) { o.setEnabled(Ctl::A2M, false); }, kAwake},
        {"enabled as it was", [](WindowOps& o, CalcState&) { o.setEnabled(Ctl::V, true); },
         kSettled},
        {"hidden", [](WindowOps& o, CalcState&) { o.setVisible(Ctl::VS, false); }, kAwake},
        {"no tab stop", [](WindowOps& o, CalcState&) { o.setTabStop(Ctl::A, false); }, kAwake},
        {"a timer switched", [](WindowOps& o, CalcState&) { o.setTimerEnabled(Ctl::Timer2, true); },
         kAwake},
        {"the focus moved", [](WindowOps& o, CalcState&) { o.setFocus(Ctl::A); }, kAwake},
        {"the focus kept", [](WindowOps& o, CalcState&) { o.setFocus(Ctl::V); }, kSettled},
        {"a selection", [](WindowOps& o, CalcState&) { o.setSelection(Ctl::Factor, 0, 1); },
         kAwake},
        {"the caret where it is",
         [](WindowOps& o, CalcState&) { o.setSelection(Ctl::Factor, 99, 0); }, kSettled},
        {"a new width", [](WindowOps& o, CalcState&) { o.setWidth(Form::Tarvik, 8235); }, kAwake},
        {"the same height",
         [](WindowOps& o, CalcState&) { o.setHeight(Form::Tarvik, o.height(Form::Tarvik)); },
         kSettled},
        {"moved", [](WindowOps& o, CalcState&) { o.move(Form::Tarvik, 1, 2); }, kAwake},
        {"a message box", [](WindowOps& o, CalcState&) { o.messageBox("x", Icon::Warning, "t"); },
         kAwake},
        {"the bell", [](WindowOps& o, CalcState&) { o.beep(); }, kAwake},
        {"About opened", [](WindowOps& o, CalcState&) { o.showAbout(); }, kAwake},
        {"the end", [](WindowOps& o, CalcState&) { o.endProgram(); }, kAwake},
        {"a state value", [](WindowOps&, CalcState& s) { s.Impedance = 1; }, kAwake},
        {"a state value as it was", [](WindowOps&, CalcState& s) { s.Impedance = 0; }, kSettled},
        {"0 becoming -0", [](WindowOps&, CalcState& s) { s.HintLatch = -0.0F; }, kAwake},
        {"a text becoming its number",
         [](WindowOps&, CalcState& s) { s.Voltage = CalcValue(s.Voltage.number()); }, kAwake},
        {"the same text again",
         [](WindowOps&, CalcState& s) { s.Voltage = CalcValue::FromText("208"); }, kSettled},
    };
}

}  // namespace tarvik
