// A window settles once a tick has changed nothing: every later tick changes nothing either,
// until an event wakes it. Played on the in-memory window with ticks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/tick_changes.h"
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

// Whatever a tick changes keeps the window awake; the same operation that leaves the value
// as it was lets it settle.
TEST(SettlingTest, EveryChangeATickMakesKeepsTheWindowAwake) {
    for (const TickChange& c : EveryTickChange()) {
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

// A value of the state changed alone, whichever member it is, keeps the window awake.
template <class Number>
void Bump(Number& n) {
    n = static_cast<Number>(n + 1);
}
void Bump(CalcValue& v) {
    v = CalcValue(v.number() + 1);
}

TEST(SettlingTest, AChangeOfAnyStateValueKeepsTheWindowAwake) {
    for (std::size_t member = 0; member < kStateMemberCount; ++member) {
        SCOPED_TRACE(kStateMembers[member].name);
        MemoryWindow window(kDefaultScreen.width, kDefaultScreen.height);
        TickOnly events;
        window.attach(events, &events.state);
        window.start();
        window.userTick();
        window.userMouse(std::nullopt);
        events.onTick = [&] {
            std::size_t i = 0;
            std::apply([&](auto&... m) { ((i++ == member ? Bump(m) : void()), ...); },
                       Members(events.state));
        };
        window.userTick();
        EXPECT_FALSE(window.settled());
    }
}

}  // namespace
}  // namespace tarvik::script
