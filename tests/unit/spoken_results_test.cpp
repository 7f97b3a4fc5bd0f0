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

// The user typed into V.
void Typed(SpokenResults& s) {
    s.inputBegins(Ctl::V, UserInput::Edit, false);
    EXPECT_EQ(s.inputEnds(false), "");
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
        {Ctl::V, UserInput::Step, Ctl::V, "240", "240", ""},
        {Ctl::Factor, UserInput::Step, Ctl::Factor, "0.99", "0.99", ""},
        {Ctl::PFS, UserInput::Step, Ctl::Factor, "0.99", "0.99", ""},
        {Ctl::ImpSpin, UserInput::Step, Ctl::Imped, "2.5", "2.5", ""},
        {Ctl::V2S, UserInput::Step, Ctl::V2, "480", "480", ""},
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
        EXPECT_EQ(s.inputEnds(true), c.saidAtOnce) << c.shows;
        const std::vector<std::string> settled = Ticks(s, 100, kTransformerPower);
        EXPECT_EQ(settled.empty() ? "" : settled.front(), std::string(c.saidSettled)) << c.shows;
    }
}

TEST(SpokenResultsTest, AMultiplierSaysItsNewCaptionThenItsValue) {
    SpokenResults s = Started();
    s.inputBegins(Ctl::Command1, UserInput::Press, false);
    s.shown(Ctl::Command1, "150% of Current");
    s.shown(Ctl::A1, "15.0");
    EXPECT_EQ(s.inputEnds(false), "150% of Current");
    EXPECT_EQ(Ticks(s, 100), std::vector<std::string>{"Overload current 15.0 A"});
}

// The switch says the layout it went to; the results that come into view follow.
TEST(SpokenResultsTest, TheLayoutSwitchSaysTheLayoutThenTheResultsInView) {
    SpokenResults s = Started();
    s.inputBegins(Ctl::Trbutton, UserInput::Press, false);
    s.shown(Ctl::W, "3,600");
    EXPECT_EQ(s.inputEnds(true), "Transformer layout");
    EXPECT_EQ(Ticks(s, 100, kTransformerPower),
              std::vector<std::string>{
                  "Power 3,600 VA, secondary current 10.0 A, short-circuit current 222 A"});
    s.inputBegins(Ctl::Trbutton, UserInput::Press, true);
    EXPECT_EQ(s.inputEnds(false), "Compact layout");
    EXPECT_TRUE(Ticks(s, 100).empty());
}

}  // namespace
}  // namespace tarvik
