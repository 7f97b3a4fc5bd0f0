#include "core/voltage_ladders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/ladder_test_support.h"

namespace tarvik {
namespace {

using namespace ladder_test;

constexpr Phase k3Ph = Phase::Three;
constexpr Phase k1Ph = Phase::Single;
constexpr VoltageField kV = VoltageField::System;
constexpr VoltageField kV2 = VoltageField::Secondary;

std::string Describe(StepDirection direction, Phase phase, VoltageField field) {
    return std::string(DirectionName(direction)) + (phase == k3Ph ? " 3ph" : " 1ph") +
           (field == kV2 ? " V2S" : " VS");
}

struct VoltageWalk {
    double start;
    StepDirection direction;
    Phase phase;
    VoltageField field;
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
            v = SpinVoltage(v, w.phase, w.field, w.direction);
            EXPECT_EQ(v.number(), expected)
                << "from " << from << Describe(w.direction, w.phase, w.field);
        }
    }
}

struct VoltageCase {
    std::string_view text;
    StepDirection direction;
    Phase phase;
    VoltageField field;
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
        EXPECT_DOUBLE_EQ(SpinVoltage(Field(c.text), c.phase, c.field, c.direction).number(),
                         c.expected)
            << c.text << Describe(c.direction, c.phase, c.field);
}

TEST(LadderVoltage, KindOfResult) {
    // A rung is a whole number; a step by one keeps the kind of what it steps (a text gives a
    // double), and a value no row changes is returned as it was.
    EXPECT_EQ(SpinVoltage(Field("15935"), k1Ph, kV, kUp).kind(), ValueKind::Int16);
    EXPECT_EQ(SpinVoltage(Field("3"), k1Ph, kV, kUp).kind(), ValueKind::Double);
    EXPECT_EQ(SpinVoltage(CalcValue::Whole(3), k1Ph, kV, kUp).kind(), ValueKind::Int16);
    EXPECT_EQ(SpinVoltage(CalcValue(3.0F), k1Ph, kV, kUp).kind(), ValueKind::Single);
    const CalcValue held = SpinVoltage(Field("30,000"), k3Ph, kV, kDown);
    EXPECT_EQ(held.kind(), ValueKind::Text);
    EXPECT_EQ(held.textForm(), "30,000");
}

TEST(LadderVoltage, StaysFiniteOnAnyInput) {
    for (const std::string_view text : ladder_test::kHostileTexts)
        for (const StepDirection direction : {kUp, kDown})
            for (const Phase phase : {k1Ph, k3Ph})
                for (const VoltageField field : {kV, kV2})
                    EXPECT_TRUE(
                        std::isfinite(SpinVoltage(Field(text), phase, field, direction).number()))
                        << text << Describe(direction, phase, field);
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

}  // namespace
}  // namespace tarvik
