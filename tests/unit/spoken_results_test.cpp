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

// A window whose first tick has filled the results, with nothing said since.
SpokenResults Started() {
    SpokenResults s;
    s.shown(Result::Power, "3,598");
    s.shown(Result::Current, "10.0");
    s.shown(Result::SecondaryCurrent, "10.0");
    s.shown(Result::ShortCircuitCurrent, "222");
    return s;
}

TEST(SpokenResultsTest, ResultsShownWithoutAnInputAreNeverSaid) {
    SpokenResults s = Started();
    EXPECT_TRUE(Ticks(s, 100).empty());
    s.shown(Result::Power, "4,000");  // a change no input caused
    EXPECT_TRUE(Ticks(s, 100).empty());
}

// The sentence comes once, on the tick that completes the quiet period after the last
// change, and never again until the next input.
TEST(SpokenResultsTest, SaysAChangedResultOnceWhenItHasSettled) {
    SpokenResults s = Started();
    s.inputChanged();
    s.shown(Result::Power, "8,304");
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
        s.inputChanged();
        EXPECT_TRUE(Ticks(s, 1).empty());
        s.shown(Result::Power, r);
        EXPECT_TRUE(Ticks(s, SpokenResults::kSettleTicks - 2).empty()) << r;
    }
    EXPECT_EQ(Ticks(s, 100), std::vector<std::string>{"Power 72,067 VA"});
}

// A result still changing after the input (a multi-tick recalculation) restarts the wait.
TEST(SpokenResultsTest, AResultThatKeepsChangingRestartsTheWait) {
    SpokenResults s = Started();
    s.inputChanged();
    Ticks(s, SpokenResults::kSettleTicks - 1);
    s.shown(Result::Power, "5,000");
    EXPECT_TRUE(Ticks(s, SpokenResults::kSettleTicks - 1).empty());
    EXPECT_EQ(Ticks(s, 1), std::vector<std::string>{"Power 5,000 VA"});
}

TEST(SpokenResultsTest, SaysNothingWhenTheResultsEndWhereTheyWere) {
    SpokenResults s = Started();
    s.inputChanged();  // an input that changes nothing
    EXPECT_TRUE(Ticks(s, 100).empty());
    s.inputChanged();  // one that changes the result and then changes it back
    s.shown(Result::Power, "5,000");
    s.inputChanged();
    s.shown(Result::Power, "3,598");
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
        s.inputChanged();
        s.shown(Result::Power, "8,304");
        s.shown(Result::Current, "23.1");
        s.shown(Result::SecondaryCurrent, "115.5");
        s.shown(Result::ShortCircuitCurrent, "2,566");
        EXPECT_EQ(Ticks(s, 100, c.heard), std::vector<std::string>{c.said}) << c.said;
        s.inputChanged();
        EXPECT_TRUE(Ticks(s, 100, kTransformerPower).empty()) << c.said;
    }
}

TEST(SpokenResultsTest, AnEmptyResultIsNotSaid) {
    SpokenResults s = Started();
    s.inputChanged();
    s.shown(Result::Power, "");
    EXPECT_TRUE(Ticks(s, 100).empty());
}

}  // namespace
}  // namespace tarvik
