#include "core/factor_impedance_ladders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/ladder_test_support.h"

namespace tarvik {
namespace {

using namespace ladder_test;

struct FactorCase {
    CalcValue pf;
    double up, down;
    const char* why;
};

TEST(LadderPowerFactor, StepsInHundredths) {
    const FactorCase cases[] = {
        {CalcValue::Whole(1), 1, 0.99, "the start-up integer 1"},
        {Field("0.5"), 0.51, 0.49, "a typed factor"},
        {Field(".285"), 0.29, 0.27, "0.285 x 100 - 1 falls just below 27.5 in double"},
        {CalcValue(0.285F), 0.3, 0.28, "in single precision 0.285 x 100 is 28.5: ties to even"},
        {CalcValue(0.99F), 1, 0.98, "up to 1 as a single"},
        {Field("0.01"), 0.02, 0, "down from 0.01 to the integer 0"},
        {Field("0.02"), 0.03, 0.01, "down to 0.01"},
    };
    for (const FactorCase& c : cases) {
        EXPECT_FLOAT_EQ(static_cast<float>(SpinPowerFactor(c.pf, kUp).number()),
                        static_cast<float>(c.up))
            << c.why;
        EXPECT_FLOAT_EQ(static_cast<float>(SpinPowerFactor(c.pf, kDown).number()),
                        static_cast<float>(c.down))
            << c.why;
    }
    // The steps store singles; the ends are the whole numbers 0 and 1.
    EXPECT_EQ(SpinPowerFactor(CalcValue::Whole(1), kDown).kind(), ValueKind::Single);
    EXPECT_EQ(SpinPowerFactor(Field("0.01"), kDown).kind(), ValueKind::Int16);
    EXPECT_EQ(SpinPowerFactor(CalcValue::Whole(1), kUp).kind(), ValueKind::Int16);
    EXPECT_EQ(SpinPowerFactor(Field("1"), kDown).textForm(), "0.99");
}

struct ImpedanceCase {
    float z;
    StepDirection direction;
    float expected;
};

TEST(LadderImpedance, OffGridValuesAndWraps) {
    const ImpedanceCase cases[] = {
        // Ties go to the even count, so an off-grid value can skip a grid point.
        {2.75F, kUp, 3.5F},
        {3.25F, kUp, 3.5F},
        {3.75F, kUp, 4.5F},
        {0.15F, kUp, 0.3F},
        // Up from 20 and above, and from below 0, wraps to 0.1.
        {19.9F, kUp, 20.5F},
        {20.5F, kUp, 0.1F},
        {0, kUp, 0.1F},
        {-1, kUp, 0.1F},
        // 2.25 / 0.1 lies just below 22.5 in double: 2.1, not 2.2.
        {2.25F, kDown, 2.1F},
        {25, kDown, 24.75F},
        // Strictly between the singles nearest 0.1 and 0.2 nothing moves; down from 0.1 and
        // below wraps to 20.
        {0.15F, kDown, 0.15F},
        {0, kDown, 20},
        {-1, kDown, 20},
        // Past the 16-bit step count (8191.875 and up) a quarter step counted in 32 bits; past
        // 32 bits the value stays.
        {8191.75F, kDown, 8191.5F},
        {8191.875F, kDown, 8191.75F},
        {9999, kDown, 9998.75F},
        {1e20F, kDown, 1e20F},
    };
    for (const ImpedanceCase& c : cases)
        EXPECT_EQ(SpinImpedance(c.z, c.direction), c.expected) << c.z << DirectionName(c.direction);
}

// A run of grid points k / divisor for k from `first` to `last` (falling when last < first).
struct GridRun {
    int first, last;
    double divisor;
};

struct GridWalk {
    float start;
    StepDirection direction;
    std::vector<GridRun> runs;
    std::string_view wrap;  // where the walk wraps after the last run
};

TEST(LadderImpedance, WalksTheWholeGrid) {
    const GridWalk walks[] = {
        // Up: tenths to 2, halves to 20, back to 0.1.
        {0.1F, kUp, {{2, 20, 10}, {5, 40, 2}}, "0.1"},
        // Down: quarters to 2.25, tenths from 2.1 to 0.1, back to 20.
        {20, kDown, {{79, 9, 4}, {21, 1, 10}}, "20"},
    };
    for (const GridWalk& w : walks) {
        std::vector<std::string> expected;
        for (const GridRun& run : w.runs) {
            const int dir = run.last >= run.first ? 1 : -1;
            for (int k = run.first; k != run.last + dir; k += dir)
                expected.push_back(NumberToText(static_cast<float>(k / run.divisor)));
        }
        expected.emplace_back(w.wrap);
        float z = w.start;
        for (const std::string& text : expected) {
            z = SpinImpedance(z, w.direction);
            EXPECT_EQ(NumberToText(z), text) << DirectionName(w.direction);
        }
    }
}

TEST(LadderFactorImpedance, StaysFiniteOnAnyInput) {
    for (const std::string_view text : ladder_test::kHostileTexts) {
        const CalcValue v = Field(text);
        for (const StepDirection direction : {kUp, kDown}) {
            EXPECT_TRUE(std::isfinite(SpinPowerFactor(v, direction).number()))
                << text << DirectionName(direction);
            EXPECT_TRUE(std::isfinite(SpinImpedance(ToSingle(v.number()), direction)))
                << text << DirectionName(direction);
        }
    }
}

}  // namespace
}  // namespace tarvik
