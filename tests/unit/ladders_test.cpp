#include "core/ladders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {
namespace {

// A value as a field's change handling leaves it: the text itself, or 0 for a text that is
// not a number.
CalcValue Field(std::string_view text) {
    return IsNumericText(text) ? CalcValue::FromText(text) : CalcValue::Whole(0);
}

constexpr bool kUp = true;
constexpr bool kDown = false;
constexpr bool k3Ph = true;
constexpr bool k1Ph = false;
constexpr bool kV2 = true;
constexpr bool kV = false;

CalcValue StepVoltage(const CalcValue& v, bool up, bool threePhase, bool secondary) {
    return up ? VoltageSpinUp(v, threePhase, secondary) : VoltageSpinDown(v, threePhase, secondary);
}

struct VoltageWalk {
    double start;
    bool up, threePhase, secondary;
    std::vector<double> rungs;  // the values that repeated steps pass through
};

TEST(LadderVoltage, WalksEveryRung) {
    const VoltageWalk walks[] = {
        // VS single-phase: ones up to 6, then the standard voltages, stuck at the top.
        {0, kUp, k1Ph, kV, {1,   2,   3,   4,   5,    6,    12,   24,    120,   208,   240,
                            277, 347, 480, 600, 2400, 4160, 7967, 13800, 15935, 27600, 27600}},
        // V2S single-phase: ones all the way to 12.
        {0, kUp, k1Ph, kV2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 24, 120}},
        // Three-phase: line-to-line voltages only.
        {0, kUp, k3Ph, kV, {208, 240, 277, 480, 600, 4160, 13800, 27600, 27600}},
        {0, kUp, k3Ph, kV2, {208, 240, 277, 480, 600, 4160, 13800, 27600}},
        // VS single-phase down: every standard voltage, then ones from 12, held at 1.
        {27600, kDown, k1Ph, kV, {15935, 13800, 7967, 4160, 2400, 600, 480, 347, 277,
                                  240,   208,   120,  24,   12,   11,  10,  9,   8,
                                  7,     6,     5,    4,    3,    2,   1,   1}},
        // V2S single-phase down: from 12 straight to 6, then ones.
        {120, kDown, k1Ph, kV2, {24, 12, 6, 5, 4, 3, 2, 1, 1}},
        // Three-phase down skips 277 and holds at 208.
        {27600, kDown, k3Ph, kV, {13800, 4160, 600, 480, 240, 208, 208}},
        {27600, kDown, k3Ph, kV2, {13800, 4160, 600, 480, 240, 208, 208}},
    };
    for (const VoltageWalk& w : walks) {
        CalcValue v(w.start);
        for (const double expected : w.rungs) {
            const double from = v.number();
            v = StepVoltage(v, w.up, w.threePhase, w.secondary);
            EXPECT_EQ(v.number(), expected)
                << "from " << from << (w.up ? " up" : " down") << (w.threePhase ? " 3ph" : " 1ph")
                << (w.secondary ? " V2S" : " VS");
        }
    }
}

struct VoltageCase {
    std::string_view text;
    bool up, threePhase, secondary;
    double expected;
};

TEST(LadderVoltage, OffLadderValuesAndEnds) {
    const VoltageCase cases[] = {
        // Single-phase VS up: a fraction steps by one; 6 up to below 12 jumps to 12; a negative
        // value goes to 1 and anything past the top rung to the top rung.
        {"5.5", kUp, k1Ph, kV, 6.5},
        {"11", kUp, k1Ph, kV, 12},
        {"-3", kUp, k1Ph, kV, 1},
        {"30000", kUp, k1Ph, kV, 27600},
        // V2S up has no jump to 12, and below 1 goes to 1.
        {"0.5", kUp, k1Ph, kV2, 1},
        {"11", kUp, k1Ph, kV2, 12},
        // Between rungs the next rung up; a text with a thousands separator by its value.
        {"120", kUp, k3Ph, kV, 208},
        {"4,160", kUp, k3Ph, kV, 13800},
        {"5000", kUp, k1Ph, kV2, 7967},
        // Single-phase down: fractions by one (1.4 to 0.4), at or below 1 held at 1, above the
        // top by 100.
        {"1.5", kDown, k1Ph, kV, 0.5},
        {"1.4", kDown, k1Ph, kV, 0.4},
        {"0", kDown, k1Ph, kV, 1},
        {"30000", kDown, k1Ph, kV, 29900},
        {"30000", kDown, k1Ph, kV2, 29900},
        // Three-phase down: 277 goes to 240; above the top VS stays while V2S drops by 1000.
        {"277", kDown, k3Ph, kV, 240},
        {"120", kDown, k3Ph, kV, 208},
        {"0.5", kDown, k3Ph, kV, 1},
        {"30000", kDown, k3Ph, kV, 30000},
        {"30000", kDown, k3Ph, kV2, 29000},
    };
    for (const VoltageCase& c : cases)
        EXPECT_DOUBLE_EQ(StepVoltage(Field(c.text), c.up, c.threePhase, c.secondary).number(),
                         c.expected)
            << c.text << (c.up ? " up" : " down") << (c.threePhase ? " 3ph" : " 1ph")
            << (c.secondary ? " V2S" : " VS");
}

TEST(LadderVoltage, KindOfResult) {
    // A rung is a whole number; a step by one keeps the kind of what it steps (a text gives a
    // double), and a value no row changes is returned as it was.
    EXPECT_EQ(VoltageSpinUp(Field("15935"), k1Ph, kV).kind(), ValueKind::Int16);
    EXPECT_EQ(VoltageSpinUp(Field("3"), k1Ph, kV).kind(), ValueKind::Double);
    EXPECT_EQ(VoltageSpinUp(CalcValue::Whole(3), k1Ph, kV).kind(), ValueKind::Int16);
    EXPECT_EQ(VoltageSpinUp(CalcValue(3.0F), k1Ph, kV).kind(), ValueKind::Single);
    const CalcValue held = VoltageSpinDown(Field("30,000"), k3Ph, kV);
    EXPECT_EQ(held.kind(), ValueKind::Text);
    EXPECT_EQ(held.textForm(), "30,000");
}

TEST(LadderPhase, ConvertsPairsBothWaysAndLeavesOthers) {
    struct Pair {
        double threePhase, singlePhase;
    };
    const Pair pairs[] = {{208, 120},   {480, 277},    {600, 347},
                          {4160, 2400}, {13800, 7967}, {27600, 15935}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(ToSinglePhase(CalcValue(p.threePhase)).number(), p.singlePhase);
        EXPECT_EQ(ToThreePhase(CalcValue(p.singlePhase)).number(), p.threePhase);
        // The columns share no value: converting twice the same way changes nothing.
        EXPECT_EQ(ToSinglePhase(CalcValue(p.singlePhase)).number(), p.singlePhase);
        EXPECT_EQ(ToThreePhase(CalcValue(p.threePhase)).number(), p.threePhase);
    }
    // Compared by value, so a field's text converts; an unpaired text stays as it was.
    EXPECT_EQ(ToSinglePhase(Field("480")).textForm(), "277");
    EXPECT_EQ(ToSinglePhase(Field("400")).textForm(), "400");
    EXPECT_EQ(ToThreePhase(Field("13,800")).textForm(), "13,800");
}

constexpr std::string_view kFixed = "Fixed";
constexpr std::string_view kGeneral = "General number";
constexpr std::string_view kGroups = "###,###,###";

struct CurrentCase {
    std::string_view text;  // the text of A, held in Current
    double expected;
    std::string_view pattern;
    bool outOfRange = false;
};

void CheckCurrent(const CurrentCase& c, bool up) {
    const CurrentStep step = up ? CurrentSpinUp(Field(c.text), TextLength(c.text))
                                : CurrentSpinDown(Field(c.text), TextLength(c.text));
    const std::string what = std::string(c.text) + (up ? " up" : " down");
    EXPECT_DOUBLE_EQ(step.current.number(), c.expected) << what;
    EXPECT_EQ(step.pattern, c.pattern) << what;
    EXPECT_EQ(step.outOfRange, c.outOfRange) << what;
}

TEST(LadderCurrent, SpinUp) {
    const CurrentCase cases[] = {
        // Below 1, by 10^(2 − LA): a tenth for "0.5", a hundredth for "0.95", 100 for an empty
        // field; a result of exactly 1 is shown with two decimals.
        {"0.5", 0.6, kGeneral},
        {"0.95", 0.96, kGeneral},
        {"0.9", 1, kFixed},
        {"", 100, kGeneral},
        {"-3", -2, kGeneral},
        // Tenths below 10, then the nearest five after adding five (13 gives 20, not 15), then
        // the next fifty and hundred.
        {"1", 2, kFixed},
        {"9.96", 11, kGroups},
        {"9", 10, kGroups},
        {"10", 15, kGroups},
        {"12", 15, kGroups},
        {"13", 20, kGroups},
        {"100", 150, kGroups},
        {"130", 150, kGroups},
        {"1000", 1100, kGroups},
        {"1,049", 1100, kGroups},
    };
    for (const CurrentCase& c : cases) CheckCurrent(c, kUp);
}

TEST(LadderCurrent, SpinDown) {
    const CurrentCase cases[] = {
        // At or below 1E-9 (0 included): the lower limit with its message.
        {"0", 1e-9, kGeneral, true},
        {"0.000000001", 1e-9, kGeneral, true},
        // Below 1: a tenth for a two-character text, else 10^−(LA − 2); reaching 0 gives 9 in
        // that decimal place.
        {"0.5", 0.4, kGeneral},
        {".5", 0.4, kGeneral},
        {"0.05", 0.04, kGeneral},
        {"0.1", 0.09, kGeneral},
        {".1", 0.9, kGeneral},
        {"0.01", 0.009, kGeneral},
        // 1 gives 0.9; tenths below 15, where 0 is reached without the zero rule.
        {"1", 0.9, kFixed},
        {"5", 4, kFixed},
        {"1.5", 0.5, kFixed},
        {"1.04", 0, kFixed},
        {"15", 10, kGroups},
        {"18", 15, kGroups},
        // Fives and fifties up to 100 and 1000 inclusive, then hundreds without rounding.
        {"100", 95, kGroups},
        {"1000", 950, kGroups},
        {"1100", 1000, kGroups},
        {"1150", 1050, kGroups},
    };
    for (const CurrentCase& c : cases) CheckCurrent(c, kDown);
}

TEST(LadderCurrent, KindOfResult) {
    // Tenths give a single going up and a double going down; fives a 16-bit integer; the
    // hundreds of the top band keep the double precision of a text.
    EXPECT_EQ(CurrentSpinUp(Field("1"), 1).current.kind(), ValueKind::Single);
    EXPECT_EQ(CurrentSpinDown(Field("5"), 1).current.kind(), ValueKind::Double);
    EXPECT_EQ(CurrentSpinUp(Field("12"), 2).current.kind(), ValueKind::Int16);
    EXPECT_EQ(CurrentSpinUp(Field("1000"), 4).current.kind(), ValueKind::Double);
    EXPECT_EQ(CurrentSpinUp(CalcValue(1000.0F), 4).current.kind(), ValueKind::Single);
}

constexpr RatingLadder kCompact = RatingLadder::None;
constexpr RatingLadder k1PhRatings = RatingLadder::SinglePhase;
constexpr RatingLadder k3PhRatings = RatingLadder::ThreePhase;

struct PowerCase {
    std::string_view text;  // the text of W
    RatingLadder ladder;
    double expected;
    std::optional<float> impedance = std::nullopt;
    bool rating = false;
    bool outOfRange = false;
};

void CheckPower(const PowerCase& c, bool up) {
    const CalcValue power = CalcValue::FromText(c.text);
    const std::size_t l = TextLength(c.text);
    const PowerStep step = up ? PowerSpinUp(power, l, c.ladder) : PowerSpinDown(power, l, c.ladder);
    const std::string what = std::string(c.text) + (up ? " up" : " down");
    EXPECT_DOUBLE_EQ(step.power.number(), c.expected) << what;
    EXPECT_EQ(step.impedance, c.impedance) << what;
    EXPECT_EQ(step.rating, c.rating) << what;
    EXPECT_EQ(step.outOfRange, c.outOfRange) << what;
}

TEST(LadderPower, MagnitudeUp) {
    const PowerCase cases[] = {
        // Below 1 by 10^(2 − L): a tenth for "0.5", 10 for "0".
        {"0.5", kCompact, 0.6},
        {"0", kCompact, 10},
        // Tenths, then the nearest multiple after adding one step (13 gives 20).
        {"5", kCompact, 6},
        {"12", kCompact, 15},
        {"13", kCompact, 20},
        {"100", kCompact, 150},
        {"2,958", kCompact, 3500},
        {"10,000", kCompact, 15000},
        {"995,000", kCompact, 1000000},
        // From a million by half a unit of the text's length: the same value steps by 50,000
        // with separators (L 9) and by 500 without (L 7).
        {"1,500,000", kCompact, 1550000},
        {"1500000", kCompact, 1500500},
        {"10,000,000", kCompact, 10050000},
    };
    for (const PowerCase& c : cases) CheckPower(c, kUp);
}

TEST(LadderPower, MagnitudeDownWithZeroRuleAndLimit) {
    const PowerCase cases[] = {
        // Below 1: a tenth for a three-character text, else 10^−(L − 2); reaching 0 gives 9 in
        // that decimal place; below 1E-12 the limit with its message.
        {"0.5", kCompact, 0.4},
        {"0.25", kCompact, 0.24},
        {"0.01", kCompact, 0.009},
        {"0.1", kCompact, 0.9},
        {".5", kCompact, 1e-12, std::nullopt, false, true},
        {"0", kCompact, 1e-12, std::nullopt, false, true},
        // 1 gives 0.9, tenths below 16, then floors one step below.
        {"1", kCompact, 0.9},
        {"1.5", kCompact, 1.4},
        {"5", kCompact, 4},
        {"16", kCompact, 10},
        {"100", kCompact, 95},
        {"2,958", kCompact, 2000},
        {"1,000,000", kCompact, 950000},
        // From a million by a unit of the text's length.
        {"1,500,000", kCompact, 1400000},
        {"1,000,000,001", kCompact, 900000001},
    };
    for (const PowerCase& c : cases) CheckPower(c, kDown);
}

TEST(LadderPower, RatingsBetweenAndPastTheLadders) {
    const PowerCase up[] = {
        // Between ratings the next one up, with its impedance where it has one.
        {"100,000", k3PhRatings, 112500, std::nullopt, true},
        {"112,500", k3PhRatings, 150000, 2.0F, true},
        {"25,000", k1PhRatings, 37500, 1.6F, true},
        // At or past the top rating, or below the first, the magnitude steps.
        {"4,000,000", k3PhRatings, 4050000},
        {"500,000", k1PhRatings, 505000},
        {"2,999", k3PhRatings, 3500},
    };
    for (const PowerCase& c : up) CheckPower(c, kUp);
    const PowerCase down[] = {
        {"100,000", k3PhRatings, 75000, std::nullopt, true},
        // Any value above 500,000 up to 750,000 goes to 500,000: 600,000 is no rating going
        // down, and 15,000 is none for single phase.
        {"600,000", k3PhRatings, 500000, 3.2F, true},
        {"750,000", k3PhRatings, 500000, 3.2F, true},
        {"15,000", k1PhRatings, 10000, std::nullopt, true},
        {"3,000", k3PhRatings, 2500},
        {"1,000", k1PhRatings, 950},
        {"5,000,000", k3PhRatings, 4900000},
    };
    for (const PowerCase& c : down) CheckPower(c, kDown);
}

struct RatingWalk {
    double start;
    bool up;
    RatingLadder ladder;
    std::vector<std::pair<double, float>> rungs;  // power, impedance (0: none set)
};

TEST(LadderPower, WalksEveryRating) {
    const RatingWalk walks[] = {
        {3000,
         kUp,
         k3PhRatings,
         {{6000, 0},
          {9000, 0},
          {15000, 0},
          {30000, 0},
          {45000, 0},
          {75000, 0},
          {112500, 0},
          {150000, 2},
          {225000, 2.3F},
          {300000, 2.8F},
          {500000, 3.2F},
          {600000, 3.6F},
          {750000, 3.6F},
          {1000000, 4},
          {1500000, 4.5F},
          {2000000, 5},
          {3000000, 0},
          {4000000, 0},
          {4050000, 0}}},
        {4000000,
         kDown,
         k3PhRatings,
         {{3000000, 0},
          {2000000, 5},
          {1500000, 4.5F},
          {1000000, 4},
          {750000, 3.6F},
          {500000, 3.2F},
          {300000, 2.8F},
          {225000, 2.3F},
          {150000, 2},
          {112500, 0},
          {75000, 0},
          {45000, 0},
          {30000, 0},
          {15000, 0},
          {9000, 0},
          {6000, 0},
          {3000, 0},
          {2500, 0}}},
        {1000,
         kUp,
         k1PhRatings,
         {{3000, 0},
          {5000, 0},
          {7500, 0},
          {10000, 0},
          {15000, 0},
          {25000, 1.6F},
          {37500, 1.6F},
          {50000, 1.7F},
          {75000, 1.7F},
          {100000, 1.8F},
          {150000, 1.8F},
          {167500, 1.9F},
          {200000, 2},
          {250000, 0},
          {333000, 0},
          {500000, 0},
          {505000, 0}}},
        {500000,
         kDown,
         k1PhRatings,
         {{333000, 0},
          {250000, 0},
          {200000, 2},
          {167500, 1.9F},
          {150000, 1.8F},
          {100000, 1.8F},
          {75000, 1.7F},
          {50000, 1.7F},
          {37500, 1.6F},
          {25000, 1.6F},
          {10000, 0},
          {7500, 0},
          {5000, 0},
          {3000, 0},
          {1000, 0},
          {950, 0}}},
    };
    for (const RatingWalk& w : walks) {
        CalcValue power(w.start);
        for (const auto& [expected, impedance] : w.rungs) {
            // W shows the power with separators; the next step reads that text.
            const std::string text = FormatValue(power, "#,###,###,###,###");
            const PowerStep step =
                w.up ? PowerSpinUp(CalcValue::FromText(text), TextLength(text), w.ladder)
                     : PowerSpinDown(CalcValue::FromText(text), TextLength(text), w.ladder);
            EXPECT_EQ(step.power.number(), expected) << text << (w.up ? " up" : " down");
            EXPECT_EQ(step.impedance.value_or(0), impedance) << text << (w.up ? " up" : " down");
            power = step.power;
        }
    }
}

TEST(LadderPower, RepeatedStepDownBelowOneWraps) {
    // Each text below 1 has three characters, so each step takes a tenth, and 0.1 wraps to 0.9.
    CalcValue power = CalcValue::Whole(1);
    for (const double expected : {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.9}) {
        const std::string text = FormatValue(power, power.number() < 1 ? "0.##########" : "#");
        power = PowerSpinDown(CalcValue::FromText(text), TextLength(text), kCompact).power;
        EXPECT_DOUBLE_EQ(power.number(), expected) << text;
    }
}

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
        EXPECT_FLOAT_EQ(static_cast<float>(PowerFactorStepUp(c.pf).number()),
                        static_cast<float>(c.up))
            << c.why;
        EXPECT_FLOAT_EQ(static_cast<float>(PowerFactorStepDown(c.pf).number()),
                        static_cast<float>(c.down))
            << c.why;
    }
    // The steps store singles; the ends are the whole numbers 0 and 1.
    EXPECT_EQ(PowerFactorStepDown(CalcValue::Whole(1)).kind(), ValueKind::Single);
    EXPECT_EQ(PowerFactorStepDown(Field("0.01")).kind(), ValueKind::Int16);
    EXPECT_EQ(PowerFactorStepUp(CalcValue::Whole(1)).kind(), ValueKind::Int16);
    EXPECT_EQ(PowerFactorStepDown(Field("1")).textForm(), "0.99");
}

struct ImpedanceCase {
    float z, expected;
};

TEST(LadderImpedance, OffGridValuesAndWraps) {
    const ImpedanceCase up[] = {
        // Ties go to the even count, so an off-grid value can skip a grid point.
        {2.75F, 3.5F},
        {3.25F, 3.5F},
        {3.75F, 4.5F},
        {0.15F, 0.3F},
        // 20 and above, and below 0, wrap to 0.1.
        {19.9F, 20.5F},
        {20.5F, 0.1F},
        {0, 0.1F},
        {-1, 0.1F},
    };
    for (const ImpedanceCase& c : up) EXPECT_EQ(ImpedanceStepUp(c.z), c.expected) << c.z << " up";
    const ImpedanceCase down[] = {
        // 2.25 / 0.1 lies just below 22.5 in double: 2.1, not 2.2.
        {2.25F, 2.1F},
        {25, 24.75F},
        // Strictly between the singles nearest 0.1 and 0.2 nothing moves; at 0.1 and below it
        // wraps to 20.
        {0.15F, 0.15F},
        {0, 20},
        {-1, 20},
        // Past the 16-bit step count (8191.875 and up) a quarter step counted in 32 bits; past
        // 32 bits the value stays.
        {8191.75F, 8191.5F},
        {8191.875F, 8191.75F},
        {9999, 9998.75F},
        {1e20F, 1e20F},
    };
    for (const ImpedanceCase& c : down)
        EXPECT_EQ(ImpedanceStepDown(c.z), c.expected) << c.z << " down";
}

TEST(LadderImpedance, WalksTheWholeGrid) {
    // Up: tenths to 2, halves to 20, back to 0.1.
    std::vector<std::string> up;
    for (int k = 2; k <= 20; ++k) up.push_back(NumberToText(static_cast<float>(k / 10.0)));
    for (int k = 5; k <= 40; ++k) up.push_back(NumberToText(static_cast<float>(k / 2.0)));
    up.push_back("0.1");
    float z = 0.1F;
    for (const std::string& expected : up) {
        z = ImpedanceStepUp(z);
        EXPECT_EQ(NumberToText(z), expected);
    }
    // Down: quarters to 2.25, tenths from 2.1 to 0.1, back to 20.
    std::vector<std::string> down;
    for (int k = 79; k >= 9; --k) down.push_back(NumberToText(static_cast<float>(k / 4.0)));
    for (int k = 21; k >= 1; --k) down.push_back(NumberToText(static_cast<float>(k / 10.0)));
    down.push_back("20");
    z = 20;
    for (const std::string& expected : down) {
        z = ImpedanceStepDown(z);
        EXPECT_EQ(NumberToText(z), expected);
    }
}

TEST(LadderAnyInput, StaysFinite) {
    // Texts a user can type or paste, including huge, tiny and negative values, with text
    // lengths up to far past any field's.
    const std::string_view texts[] = {"0",
                                      ".",
                                      "",
                                      "-5",
                                      "5.",
                                      "1E300",
                                      "-1E300",
                                      "1E-300",
                                      "99999999999999999999",
                                      "1.7976931348623157E308"};
    const std::size_t lengths[] = {0, 1, 2, 3, 20, 400, 100000};
    const RatingLadder ladders[] = {kCompact, k1PhRatings, k3PhRatings};
    auto finite = [](const CalcValue& v) { return std::isfinite(v.number()); };
    for (const std::string_view text : texts) {
        const CalcValue v = Field(text);
        for (const bool up : {kUp, kDown}) {
            for (const bool threePhase : {k1Ph, k3Ph})
                for (const bool secondary : {kV, kV2})
                    EXPECT_TRUE(finite(StepVoltage(v, up, threePhase, secondary))) << text;
            EXPECT_TRUE(finite(up ? PowerFactorStepUp(v) : PowerFactorStepDown(v))) << text;
            const float z = ToSingle(v.number());
            EXPECT_TRUE(std::isfinite(up ? ImpedanceStepUp(z) : ImpedanceStepDown(z))) << text;
            for (const std::size_t l : lengths) {
                EXPECT_TRUE(
                    finite(up ? CurrentSpinUp(v, l).current : CurrentSpinDown(v, l).current))
                    << text << " L " << l;
                for (const RatingLadder ladder : ladders)
                    EXPECT_TRUE(finite(up ? PowerSpinUp(v, l, ladder).power
                                          : PowerSpinDown(v, l, ladder).power))
                        << text << " L " << l;
            }
        }
    }
}

}  // namespace
}  // namespace tarvik
