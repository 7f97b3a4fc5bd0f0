#include "ui/spoken_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

constexpr HeardResults kCompactPower{.computed = RecalcMode::Power, .transformerLayout = false};
constexpr HeardResults kCompactCurrent{.computed = RecalcMode::Current, .transformerLayout = false};
constexpr HeardResults kTransformerPower{.computed = RecalcMode::Power, .transformerLayout = true};

// Runs `ticks` ticks and returns every sentence said meanwhile.
std::vector<std::string> Ticks(SpokenResults& s, int ticks, HeardResults heard = kCompactPower) {
    std::vector<std::string> said;
    for (int i = 0; i < ticks; ++i)
        if (std::string sentence = s.tick(heard); !sentence.empty()) said.push_back(sentence);
    return said;
}

// The sentence said at once as an input ends, in power mode unless `running` says otherwise.
std::string Ends(SpokenResults& s, bool transformerLayout,
                 std::optional<RecalcMode> running = RecalcMode::Power) {
    return s.inputEnds(transformerLayout, running).sentence();
}

// The user typed into V.
void Typed(SpokenResults& s) {
    s.inputBegins(Ctl::V, UserInput::Edit, false);
    EXPECT_EQ(Ends(s, false), "");
}

// A window whose first tick has filled the results, with nothing said since.
SpokenResults Started() {
    SpokenResults s;
    s.shown(Ctl::W, "3,598");
    s.shown(Ctl::A, "10.0");
    s.shown(Ctl::A2, "10.0");
    s.shown(Ctl::Fault, "222");
    return s;
}

TEST(SpokenResultsTest, ResultsShownWithoutAnInputAreNeverSaid) {
    SpokenResults s = Started();
    EXPECT_TRUE(Ticks(s, 100).empty());
    s.shown(Ctl::W, "4,000");  // a change no input caused
    EXPECT_TRUE(Ticks(s, 100).empty());
}

// The sentence comes once, on the tick that completes the quiet period after the last
// change, and never again until the next input.
TEST(SpokenResultsTest, SaysAChangedResultOnceWhenItHasSettled) {
    SpokenResults s = Started();
    Typed(s);
    s.shown(Ctl::W, "8,304");
    EXPECT_TRUE(Ticks(s, SpokenResults::kSettleTicks - 1).empty());
    EXPECT_EQ(Ticks(s, 1), std::vector<std::string>{"Power 8,304 VA"});
    EXPECT_TRUE(Ticks(s, 100).empty());
}

// Typing a number: every key is an input and changes the result; nothing is said until the
// keys stop, then only the final result.
TEST(SpokenResultsTest, SaysNothingWhileTheUserIsStillTyping) {
    SpokenResults s = Started();
    const char* results[] = {"7,207", "720.7", "7,207", "72,067"};
    for (const char* r : results) {
        Typed(s);
        EXPECT_TRUE(Ticks(s, 1).empty());
        s.shown(Ctl::W, r);
        EXPECT_TRUE(Ticks(s, SpokenResults::kSettleTicks - 2).empty()) << r;
    }
    EXPECT_EQ(Ticks(s, 100), std::vector<std::string>{"Power 72,067 VA"});
}

// A result still changing after the input (a multi-tick recalculation) restarts the wait.
TEST(SpokenResultsTest, AResultThatKeepsChangingRestartsTheWait) {
    SpokenResults s = Started();
    Typed(s);
    Ticks(s, SpokenResults::kSettleTicks - 1);
    s.shown(Ctl::W, "5,000");
    EXPECT_TRUE(Ticks(s, SpokenResults::kSettleTicks - 1).empty());
    EXPECT_EQ(Ticks(s, 1), std::vector<std::string>{"Power 5,000 VA"});
}

TEST(SpokenResultsTest, SaysNothingWhenTheResultsEndWhereTheyWere) {
    SpokenResults s = Started();
    Typed(s);  // an input that changes nothing
    EXPECT_TRUE(Ticks(s, 100).empty());
    Typed(s);  // one that changes the result and then changes it back
    s.shown(Ctl::W, "5,000");
    Typed(s);
    s.shown(Ctl::W, "3,598");
    EXPECT_TRUE(Ticks(s, 100).empty());
}

// Which results are heard depends on what the tick computes and on the layout; a result not
// heard is not said, and its change is not held over to a later sentence.
TEST(SpokenResultsTest, SaysOnlyTheHeardResultsInOneSentence) {
    const struct {
        HeardResults heard;
        const char* said;
    } cases[] = {
        {kCompactPower, "Power 8,304 VA"},
        {kCompactCurrent, "Current 23.1 A"},
        {kTransformerPower,
         "Power 8,304 VA, secondary current 115.5 A, short-circuit current 2,566 A"},
    };
    for (const auto& c : cases) {
        SpokenResults s = Started();
        Typed(s);
        s.shown(Ctl::W, "8,304");
        s.shown(Ctl::A, "23.1");
        s.shown(Ctl::A2, "115.5");
        s.shown(Ctl::Fault, "2,566");
        EXPECT_EQ(Ticks(s, 100, c.heard), std::vector<std::string>{c.said}) << c.said;
        Typed(s);
        EXPECT_TRUE(Ticks(s, 100, kTransformerPower).empty()) << c.said;
    }
}

TEST(SpokenResultsTest, AnEmptyResultIsNotSaid) {
    SpokenResults s = Started();
    Typed(s);
    s.shown(Ctl::W, "");
    EXPECT_TRUE(Ticks(s, 100).empty());
}

// The unit said with the power is the one shown beside it.
TEST(SpokenResultsTest, SaysThePowerInTheUnitShownBesideIt) {
    SpokenResults s = Started();
    Typed(s);
    s.shown(Ctl::VA, " W");
    s.shown(Ctl::W, "6,477");
    EXPECT_EQ(Ticks(s, 100), std::vector<std::string>{"Power 6,477 W"});
}

// What an input changed itself is said as soon as its handling ends; the results follow
// once they settle. `change` is what the handling shows.
TEST(SpokenResultsTest, SaysWhatEachInputChangedAtOnce) {
    const struct {
        Ctl at;
        UserInput kind;
        Ctl changes;
        const char* shows;
        const char* saidAtOnce;
        const char* saidSettled;
    } cases[] = {
        // A stepped value with the unit beside its field; the power factor has none.
        {Ctl::V, UserInput::Step, Ctl::V, "240", "240 V", ""},
        {Ctl::Factor, UserInput::Step, Ctl::Factor, "0.99", "0.99", ""},
        {Ctl::PFS, UserInput::Step, Ctl::Factor, "0.99", "0.99", ""},
        {Ctl::ImpSpin, UserInput::Step, Ctl::Imped, "2.5", "2.5 %", ""},
        {Ctl::V2S, UserInput::Step, Ctl::V2, "480", "480 V", ""},
        {Ctl::AS, UserInput::Step, Ctl::A, "600", "600 A", ""},
        {Ctl::Command1, UserInput::Press, Ctl::A1, "302", "", "Overload current 302 A"},
        {Ctl::CommandSC, UserInput::Press, Ctl::A2M, "2,500", "",
         "Secondary overload current 2,500 A"},
        // A typed digit is no step: the screen reader echoes the key itself.
        {Ctl::V, UserInput::Edit, Ctl::V, "2408", "", ""},
        // An overload changed by another input is not said.
        {Ctl::A, UserInput::Edit, Ctl::A1, "302", "", ""},
    };
    for (const auto& c : cases) {
        SpokenResults s = Started();
        s.inputBegins(c.at, c.kind, true);
        EXPECT_EQ(s.sayingValueOf().has_value(), c.kind == UserInput::Step) << c.shows;
        s.shown(c.changes, c.shows);
        EXPECT_EQ(Ends(s, true), c.saidAtOnce) << c.shows;
        const std::vector<std::string> settled = Ticks(s, 100, kTransformerPower);
        EXPECT_EQ(settled.empty() ? "" : settled.front(), std::string(c.saidSettled)) << c.shows;
    }
}

TEST(SpokenResultsTest, AMultiplierSaysItsNewCaptionThenItsValue) {
    SpokenResults s = Started();
    s.inputBegins(Ctl::Command1, UserInput::Press, false);
    s.shown(Ctl::Command1, "150% of Current");
    s.shown(Ctl::A1, "15.0");
    EXPECT_EQ(Ends(s, false), "150% of Current");
    EXPECT_EQ(Ticks(s, 100), std::vector<std::string>{"Overload current 15.0 A"});
}

// The switch says the layout it went to; the results that come into view follow.
TEST(SpokenResultsTest, TheLayoutSwitchSaysTheLayoutThenTheResultsInView) {
    SpokenResults s = Started();
    s.inputBegins(Ctl::Trbutton, UserInput::Press, false);
    s.shown(Ctl::W, "3,600");
    EXPECT_EQ(Ends(s, true), "Transformer layout");
    EXPECT_EQ(Ticks(s, 100, kTransformerPower),
              std::vector<std::string>{
                  "Power 3,600 VA, secondary current 10.0 A, short-circuit current 222 A"});
    s.inputBegins(Ctl::Trbutton, UserInput::Press, true);
    EXPECT_EQ(Ends(s, false), "Compact layout");
    EXPECT_TRUE(Ticks(s, 100).empty());
}

// A power factor below 1 the transformer layout's ticks force to 1 is said with the results it
// changed; one that was 1 already is not.
TEST(SpokenResultsTest, TheLayoutSwitchSaysThePowerFactorItForcesTo1) {
    SpokenResults s = Started();
    s.shown(Ctl::Factor, "0.85");
    s.inputBegins(Ctl::Trbutton, UserInput::Press, false);
    EXPECT_EQ(Ends(s, true), "Transformer layout");
    s.shown(Ctl::Factor, "1");
    s.shown(Ctl::W, "3,600");
    EXPECT_EQ(Ticks(s, 100, kTransformerPower),
              std::vector<std::string>{"Power 3,600 VA, secondary current 10.0 A, short-circuit "
                                       "current 222 A, power factor 1"});
    s.inputBegins(Ctl::Trbutton, UserInput::Press, true);
    EXPECT_EQ(Ends(s, false), "Compact layout");
    s.inputBegins(Ctl::Trbutton, UserInput::Press, false);
    EXPECT_EQ(Ends(s, true), "Transformer layout");
    s.shown(Ctl::W, "3,610");
    EXPECT_EQ(Ticks(s, 100, kTransformerPower),
              std::vector<std::string>{
                  "Power 3,610 VA, secondary current 10.0 A, short-circuit current 222 A"});
}

// An input whose handling changes other fields says each one in view after its own answer,
// with its unit: the rating step's typical impedance, the phase option's converted voltages.
// The result the ticks compute is said once it settles, not here.
TEST(SpokenResultsTest, SaysTheOtherFieldsAnInputChanged) {
    struct Shown {
        Ctl control;
        const char* text;
    };
    const struct {
        const char* what;
        Ctl at;
        UserInput kind;
        bool transformerLayout;
        RecalcMode running;
        std::vector<Shown> shows;
        const char* saidAtOnce;
    } cases[] = {
        {"the rating step",
         Ctl::W,
         UserInput::Step,
         true,
         RecalcMode::Current,
         {{Ctl::Imped, "3.6"}, {Ctl::W, "750,000"}},
         "750,000 VA, impedance 3.6 %"},
        {"a rating step below a power factor of 1",
         Ctl::PS,
         UserInput::Step,
         true,
         RecalcMode::Current,
         {{Ctl::VA, " W"}, {Ctl::Imped, "2.5"}, {Ctl::W, "15,000"}},
         "15,000 W, impedance 2.5 %"},
        {"the single-phase option",
         Ctl::SPh,
         UserInput::Press,
         true,
         RecalcMode::Power,
         {{Ctl::Imped, "2.5"}, {Ctl::V, "120"}, {Ctl::V2, "120"}},
         "Voltage 120 V, secondary voltage 120 V, impedance 2.5 %"},
        // The secondary voltage and the impedance are outside the compact window.
        {"the single-phase option, compact layout",
         Ctl::SPh,
         UserInput::Press,
         false,
         RecalcMode::Power,
         {{Ctl::Imped, "2.5"}, {Ctl::V, "120"}, {Ctl::V2, "120"}},
         "Voltage 120 V"},
        // The power the ticks compute (set to 0 by the voltage's handling) is a result.
        {"the power set by the voltage's handling",
         Ctl::V,
         UserInput::Edit,
         false,
         RecalcMode::Power,
         {{Ctl::V, ""}, {Ctl::W, "0"}},
         ""},
        {"a digit typed",
         Ctl::V,
         UserInput::Edit,
         false,
         RecalcMode::Power,
         {{Ctl::V, "2085"}},
         ""},
        {"a field emptied",
         Ctl::V,
         UserInput::Step,
         true,
         RecalcMode::Power,
         {{Ctl::V, "240"}, {Ctl::Imped, ""}},
         "240 V"},
    };
    for (const auto& c : cases) {
        SpokenResults s = Started();
        s.shown(Ctl::V, "208");
        s.shown(Ctl::V2, "208");
        s.modeTurned(c.running);  // the mode ran before the input too
        s.inputBegins(c.at, c.kind, c.transformerLayout);
        for (const Shown& shown : c.shows) s.shown(shown.control, shown.text);
        EXPECT_EQ(Ends(s, c.transformerLayout, c.running), c.saidAtOnce) << c.what;
    }
}

// The recalculation turning round is said once, with the input that turned it or by itself
// (a focus move, a tick); the mode the window starts in, and no mode at all, are no news.
TEST(SpokenResultsTest, SaysTheRecalculationTurningRoundOnce) {
    SpokenResults s = Started();
    EXPECT_EQ(s.modeTurned(RecalcMode::Power), "");
    EXPECT_EQ(s.modeTurned(RecalcMode::Current), "Current from power");
    EXPECT_EQ(s.modeTurned(RecalcMode::Current), "");
    EXPECT_EQ(s.modeTurned(std::nullopt), "");
    EXPECT_EQ(s.modeTurned(RecalcMode::Current), "");
    // A step of the current makes it an input again.
    s.inputBegins(Ctl::AS, UserInput::Step, false);
    s.shown(Ctl::A, "25");
    const InputSaid said = s.inputEnds(false, RecalcMode::Power);
    EXPECT_EQ(said.own, "25 A");
    EXPECT_EQ(said.rest, "Power from current");
    EXPECT_EQ(said.sentence(), "25 A, power from current");
    EXPECT_EQ(s.modeTurned(RecalcMode::Power), "");
}

}  // namespace
}  // namespace tarvik
