#include "core/current_ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/display_patterns.h"
#include "tests/unit/ladder_test_support.h"

namespace tarvik {
namespace {

using namespace ladder_test;

constexpr const DisplayPattern& kGeneral = kGeneralNumber;
constexpr const DisplayPattern& kGroups = kGroupedWhole;
constexpr bool kOutOfRange = true;

struct CurrentCase {
    std::string_view text;  // the text of A, held in Current
    StepDirection direction;
    double expected;
    DisplayPattern pattern;
    bool outOfRange = false;
};

TEST(LadderCurrent, StepsAndPatterns) {
    const CurrentCase cases[] = {
        // Up below 1, by 10^(2 − L): a tenth for "0.5", a hundredth for "0.95", 100 for an
        // empty field; a result of exactly 1 is shown with two decimals.
        {"0.5", kUp, 0.6, kGeneral},
        {"0.95", kUp, 0.96, kGeneral},
        {"0.9", kUp, 1, kFixed},
        {"", kUp, 100, kGeneral},
        // Up in tenths below 10, then the nearest five after adding five (13 gives 20, not
        // 15), then the next fifty and hundred.
        {"1", kUp, 2, kFixed},
        {"9.96", kUp, 11, kGroups},
        {"9", kUp, 10, kGroups},
        {"10", kUp, 15, kGroups},
        {"12", kUp, 15, kGroups},
        {"13", kUp, 20, kGroups},
        {"100", kUp, 150, kGroups},
        {"130", kUp, 150, kGroups},
        {"1000", kUp, 1100, kGroups},
        {"1,049", kUp, 1100, kGroups},
        // Down at or below 1E-9 (0 included): the lower limit with its message.
        {"0", kDown, 1e-9, kGeneral, kOutOfRange},
        {"0.000000001", kDown, 1e-9, kGeneral, kOutOfRange},
        // Down below 1: a tenth for a two-character text, else 10^−(L − 2). Reaching 0 gives
        // 0.9 after a tenth, and 9 in the next decimal place after 10^−(L − 2).
        {"0.5", kDown, 0.4, kGeneral},
        {".5", kDown, 0.4, kGeneral},
        {"0.05", kDown, 0.04, kGeneral},
        {"0.1", kDown, 0.09, kGeneral},
        {".1", kDown, 0.9, kGeneral},
        {"0.01", kDown, 0.009, kGeneral},
        // Down, 1 gives 0.9; tenths below 15, where 0 is reached without the zero rule.
        {"1", kDown, 0.9, kFixed},
        {"5", kDown, 4, kFixed},
        {"1.5", kDown, 0.5, kFixed},
        {"1.04", kDown, 0, kFixed},
        {"15", kDown, 10, kGroups},
        {"18", kDown, 15, kGroups},
        // Down by fives and fifties up to 100 and 1000 inclusive, then hundreds without
        // rounding.
        {"100", kDown, 95, kGroups},
        {"1000", kDown, 950, kGroups},
        {"1100", kDown, 1000, kGroups},
        {"1150", kDown, 1050, kGroups},
    };
    for (const CurrentCase& c : cases) {
        const CurrentStep step = SpinCurrent(Field(c.text), TextLength(c.text), c.direction);
        const std::string what = std::string(c.text) + DirectionName(c.direction);
        EXPECT_DOUBLE_EQ(step.current.number(), c.expected) << what;
        EXPECT_EQ(step.pattern, c.pattern) << what;
        EXPECT_EQ(step.outOfRange, c.outOfRange) << what;
    }
}

TEST(LadderCurrent, KindOfResult) {
    // Tenths give a single going up and a double going down; fives a 16-bit integer; the
    // hundreds of the top band keep the double precision of a text.
    EXPECT_EQ(SpinCurrent(Field("1"), 1, kUp).current.kind(), ValueKind::Single);
    EXPECT_EQ(SpinCurrent(Field("5"), 1, kDown).current.kind(), ValueKind::Double);
    EXPECT_EQ(SpinCurrent(Field("12"), 2, kUp).current.kind(), ValueKind::Int16);
    EXPECT_EQ(SpinCurrent(Field("1000"), 4, kUp).current.kind(), ValueKind::Double);
    EXPECT_EQ(SpinCurrent(CalcValue(1000.0F), 4, kUp).current.kind(), ValueKind::Single);
}

TEST(LadderCurrent, StaysFiniteOnAnyInput) {
    for (const std::string_view text : ladder_test::kHostileTexts)
        for (const std::size_t length : ladder_test::kHostileLengths)
            for (const StepDirection direction : {kUp, kDown})
                EXPECT_TRUE(
                    std::isfinite(SpinCurrent(Field(text), length, direction).current.number()))
                    << text << " L " << length << DirectionName(direction);
}

}  // namespace
}  // namespace tarvik
