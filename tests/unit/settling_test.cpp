// A window settles once a tick has changed nothing: every later tick changes nothing either,
// until an event wakes it. Played on the in-memory window with ticks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/quiet_events.h"
#include "tools/script/properties.h"
#include "tools/script/script_parser.h"
#include "tools/script/script_runner.h"
#include "ui/memory_window.h"
#include "ui/script_session.h"

namespace tarvik::script {
namespace {

constexpr int kMostTicks = 40;

// Plays `events` (script lines, no ticks) on `w`.
void PlayEvents(ScriptableWindow& w, std::string_view events) {
    const ParseResult parsed = Parse(events);
    ASSERT_EQ(parsed.error, "") << events;
    std::string out;
    const RunResult result = Run(parsed.commands, w, out);
    ASSERT_EQ(result.failed, 0) << out;
}

struct Settling {
    int ticks = 0;     // until settled; kMostTicks + 1 when it never settles
    int messages = 0;  // message boxes the ticks showed
};

// Ticks until the window has settled: the last tick changed nothing.
Settling TicksToSettle(ScriptableWindow& w) {
    Settling s;
    while (s.ticks <= kMostTicks) {
        ++s.ticks;
        w.userTick();
        s.messages += static_cast<int>(w.takeMessages().size());
        if (w.settled()) break;
    }
    return s;
}

TEST(SettlingTest, SettledAfterTicks) {
    const struct {
        std::string_view name;
        std::string_view events;  // played once the window has settled after its start
        int ticks;                // then ticks until settled
        int messages;             // shown meanwhile
        std::string_view after;   // what the settled window shows
    } cases[] = {
        // The tick after a result changes turns the state's copies of the power and the
        // voltage back into the texts shown; the one after that changes nothing.
        {"a digit typed into V", "type V \"5\"", 3, 0, "W.text=\"87\""},
        {"the voltage stepped", "spin VS up", 3, 0, "W.text=\"4,152\""},
        {"the current stepped with a key", "key A up", 3, 0, "W.text=\"5,398\""},
        {"the other phase", "click SPh", 3, 0, "W.text=\"1,200\""},
        {"a power typed in current mode", "focus W\ntype W \"9\"", 3, 0, "A.text=\"0.0250111161\""},
        // Power from the current is out of range: the message, the capped current and power
        // and current mode; the current from the capped power is out of range again: the
        // message and back to power mode, which then recomputes the power.
        {"an out-of-range current", "paste A \"99999999999\"", 5, 2, "W.text=\"35,983,999,640\""},
        {"the transformer layout", "click Trbutton", 2, 0, "A2.caption=\"10.00\""},
        {"back to the compact layout", "click Trbutton\ntick 5\nclick Trbutton", 1, 0,
         "Tarvik.width=4790"},
        {"the pointer over a control", "mouse A", 1, 0, "Tarvik.focus=\"V\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto session = MakeMemorySession(kDefaultScreen);
        ScriptableWindow& w = session->window();
        EXPECT_FALSE(w.settled());
        EXPECT_EQ(TicksToSettle(w).ticks, 3);  // the first tick fills the results

        PlayEvents(w, c.events);
        EXPECT_FALSE(w.settled()) << "an event wakes the window";
        const Settling s = TicksToSettle(w);
        EXPECT_EQ(s.ticks, c.ticks);
        EXPECT_EQ(s.messages, c.messages);
        const std::vector<std::string> settled = DumpLines(w);
        EXPECT_NE(std::find(settled.begin(), settled.end(), c.after), settled.end()) << c.after;
        // Nothing changes from here on.
        for (int i = 0; i < 10; ++i) w.userTick();
        EXPECT_TRUE(w.settled());
        EXPECT_TRUE(w.takeMessages().empty());
        EXPECT_EQ(DumpLines(w), settled);
    }
}

// Events whose tick does what a test gives it to the window and to a state, nothing else.
class TickOnly final : public QuietEvents {
  public:
    std::function<void()> onTick;
    CalcState state;

    void tick(Ctl) override {
        if (onTick) onTick();
    }
};

// Whatever a tick changes keeps the window awake; the same operation that leaves the value
// as it was lets it settle.
TEST(SettlingTest, EveryChangeATickMakesKeepsTheWindowAwake) {
    constexpr bool kAwake = false, kSettled = true;
    const struct {
        std::string_view name;
        std::function<void(WindowOps&, CalcState&)> tick;
        bool settles;
    } cases[] = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWindow window(kDefaultScreen.width, kDefaultScreen.height);
        TickOnly events;
        events.state.Voltage = CalcValue::FromText("208");
        window.attach(events, &events.state);
        window.start();
        window.userTick();
        ASSERT_TRUE(window.settled());
        window.userMouse(std::nullopt);  // any event wakes it
        ASSERT_FALSE(window.settled());
        events.onTick = [&] { c.tick(window, events.state); };
        window.userTick();
        EXPECT_EQ(window.settled(), c.settles);
    }
}

}  // namespace
}  // namespace tarvik::script
