#include "core/point_to_point.h"

#include <gtest/gtest.h>

#include <array>

#include "core/conductor_constants.h"
#include "tests/unit/conductor_test_support.h"

namespace tarvik {
namespace {

// Index of a size in the conductor table.

int Copper(std::string_view size, Raceway raceway) {
    return ConductorConstant(Size(size), Metal::Copper, raceway);
}

TEST(ConductorConstants, CellsOfEachColumn) {
    EXPECT_EQ(ConductorConstant(Size("3/0 AWG"), Metal::Copper, Raceway::PVC), 13923);
    EXPECT_EQ(ConductorConstant(Size("500 kcmil"), Metal::Copper, Raceway::Steel), 22185);
    EXPECT_EQ(ConductorConstant(Size("1000 kcmil"), Metal::Aluminum, Raceway::Steel), 23478);
    EXPECT_EQ(ConductorConstant(Size("14 AWG"), Metal::Aluminum, Raceway::PVC), 237);
}

// Inspector's fault-current spreadsheet: 300 kVA single-phase 120/240 V, 3 % × 0.9 = 2.7 %,
// unlimited source, no motors, copper in non-magnetic raceway, one set each. The sheet prints
// M to three places but multiplies with the full value, so point 2 reads 4,024 there and
// 4,023 here.
TEST(PointToPoint, PublishedSinglePhaseWalk) {
    const TransformerSource source{.phase = Phase::Single,
                                   .secondaryVolts = 240,
                                   .ratingVA = 300'000,
                                   .impedancePercent = 2.7,
                                   .motorLoadPercent = 0};
    EXPECT_NEAR(FullLoadCurrent(source), 1250, 1e-9);
    const TerminalCurrents terminals = TerminalFaultCurrents(source);
    EXPECT_NEAR(terminals.lineToLine, 46296, 0.5);
    EXPECT_NEAR(terminals.lineToNeutral, 69444, 0.5);

    const std::array runs{
        ConductorRun{150, 1, Copper("3/0 AWG", Raceway::PVC)},
        ConductorRun{40, 1, Copper("6 AWG", Raceway::PVC)},
        ConductorRun{30, 1, Copper("12 AWG", Raceway::PVC)},
    };
    const std::vector<PointFault> points = WalkRuns(source, runs);
    ASSERT_EQ(points.size(), 3U);
    const struct {
        double f, m, lineToLine, fLN, lineToNeutral;
    } published[] = {
        // f, M and the line-to-line figure as published; the line-to-neutral walk from 120 V
        // and the 1.5-times start, worked by hand with the method's formula.
        {4.156, 0.194, 8978, 12.469, 5155.7},
        {1.231, 0.448, 4023, 1.4145, 2135.3},
        {1.630, 0.380, 1530, 1.7304, 782.1},
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(points[i].f, published[i].f, 0.001);
        EXPECT_NEAR(points[i].m, published[i].m, 0.001);
        EXPECT_NEAR(points[i].lineToLine, published[i].lineToLine, 0.5);
        EXPECT_NEAR(points[i].fLN, published[i].fLN, 0.001);
        EXPECT_NEAR(points[i].mLN, 1 / (1 + published[i].fLN), 0.0001);
        EXPECT_NEAR(points[i].lineToNeutral, published[i].lineToNeutral, 0.1);
        EXPECT_DOUBLE_EQ(points[i].withMotors, points[i].lineToLine);  // no motors
    }
}

// The motors add 4 times their full-load current to the larger bolted figure of each point
// and are never carried on; a two-wire secondary has no line-to-neutral fault.
TEST(PointToPoint, MotorContributionAndTwoWireSecondary) {
    const std::array runs{ConductorRun{150, 1, Copper("3/0 AWG", Raceway::PVC)}};
    const struct {
        const char* why;
        TransformerSource source;
        double terminalsLN, pointLL, pointLN, withMotors;
    } cases[] = {
        // 1250 A full load: 100 % gives 5,000 A, 50 % 2,500 A.
        {"centre-tapped, motors at 100 %: added to line to line, the larger at the point",
         {.phase = Phase::Single,
          .secondaryVolts = 240,
          .ratingVA = 300'000,
          .impedancePercent = 2.7,
          .motorLoadPercent = 100},
         69444.4,
         8978.3,
         5155.7,
         8978.3 + 5000},
        {"two-wire 240 V, motors at 50 %",
         {.phase = Phase::Single,
          .secondaryVolts = 240,
          .ratingVA = 300'000,
          .impedancePercent = 2.7,
          .centreTapped = false,
          .motorLoadPercent = 50},
         0,
         8978.3,
         0,
         8978.3 + 2500},
        // 1000 kVA at 480 V: 1,202.85 A full load; 4 × 75 % of it.
        {"three-phase, motors at 75 %",
         {.phase = Phase::Three,
          .secondaryVolts = 480,
          .ratingVA = 1'000'000,
          .impedancePercent = 5.75,
          .motorLoadPercent = 75},
         0,
         11537.0,
         0,
         11537.0 + 3608.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(TerminalFaultCurrents(c.source).lineToNeutral, c.terminalsLN, 0.1);
        const PointFault point = WalkRuns(c.source, runs).front();
        EXPECT_NEAR(point.lineToLine, c.pointLL, 0.1);
        EXPECT_NEAR(point.lineToNeutral, c.pointLN, 0.1);
        EXPECT_NEAR(point.withMotors, c.withMotors, 0.1);
    }
    // A point close to a centre-tapped transformer: line to neutral is the larger figure.
    const TransformerSource near{.phase = Phase::Single,
                                 .secondaryVolts = 240,
                                 .ratingVA = 300'000,
                                 .impedancePercent = 2.7};
    const std::array shortRun{ConductorRun{1, 1, Copper("3/0 AWG", Raceway::PVC)}};
    const PointFault point = WalkRuns(near, shortRun).front();
    ASSERT_GT(point.lineToNeutral, point.lineToLine);
    EXPECT_DOUBLE_EQ(point.withMotors, point.lineToNeutral + 5000);
}

// Three-phase 600 V, 3000 kVA, 7.5 %: 903 ft of three sets of 500 kcmil copper in
// non-magnetic raceway; published: full load 2,886.84 A, 38,491.15 A at the terminals,
// f 1.2523, M 0.44399 and 17,089.56 A at the end of the run.
TEST(PointToPoint, PublishedThreePhaseFeeder) {
    const TransformerSource source{.phase = Phase::Three,
                                   .secondaryVolts = 600,
                                   .ratingVA = 3'000'000,
                                   .impedancePercent = 7.5};
    EXPECT_NEAR(FullLoadCurrent(source), 2886.84, 0.005);
    EXPECT_NEAR(TerminalFaultCurrents(source).lineToLine, 38491.15, 0.05);
    EXPECT_EQ(TerminalFaultCurrents(source).lineToNeutral, 0);
    const std::array runs{ConductorRun{903, 3, Copper("500 kcmil", Raceway::PVC)}};
    const PointFault point = WalkRuns(source, runs).front();
    EXPECT_NEAR(point.f, 1.2523, 0.0001);
    EXPECT_NEAR(point.m, 0.44399, 0.00001);
    EXPECT_NEAR(point.lineToLine, 17089.56, 0.5);
    EXPECT_EQ(point.lineToNeutral, 0);
}

// A known utility fault current at the primary lowers the terminals' current below the
// unlimited-source figure.
TEST(PointToPoint, KnownPrimaryCurrent) {
    const struct {
        const char* why;
        TransformerSource source;
        double lineToLine, lineToNeutral;
    } cases[] = {
        {"three-phase 1000 kVA 13.8 kV / 480 V, 5 %, 10,000 A at the primary: f 11.95",
         {.phase = Phase::Three,
          .secondaryVolts = 480,
          .ratingVA = 1'000'000,
          .impedancePercent = 5,
          .utility = UtilitySource{10'000, 13'800}},
         22199.4,
         0},
        {"single-phase 300 kVA 7.2 kV / 240 V, 2.7 %, 5,000 A: f 3.24 (no 1.732), line to "
         "neutral 1.5 times",
         {.phase = Phase::Single,
          .secondaryVolts = 240,
          .ratingVA = 300'000,
          .impedancePercent = 2.7,
          .utility = UtilitySource{5'000, 7'200}},
         35377.4,
         53066.0},
    };
    for (const auto& c : cases) {
        const TerminalCurrents t = TerminalFaultCurrents(c.source);
        EXPECT_NEAR(t.lineToLine, c.lineToLine, 0.1) << c.why;
        EXPECT_NEAR(t.lineToNeutral, c.lineToNeutral, 0.1) << c.why;
    }
}

TEST(PointToPoint, NoTransformerGivesNoCurrent) {
    const struct {
        const char* why;
        TransformerSource source;
    } cases[] = {
        {"no impedance",
         {.phase = Phase::Three, .secondaryVolts = 480, .ratingVA = 1e6, .impedancePercent = 0}},
        {"no secondary voltage",
         {.phase = Phase::Three, .secondaryVolts = 0, .ratingVA = 1e6, .impedancePercent = 5}},
        {"no rating with a known primary",
         {.phase = Phase::Three,
          .secondaryVolts = 480,
          .ratingVA = 0,
          .impedancePercent = 5,
          .utility = UtilitySource{1e4, 1e4}}},
    };
    for (const auto& c : cases) {
        const TerminalCurrents t = TerminalFaultCurrents(c.source);
        EXPECT_EQ(t.lineToLine, 0) << c.why;
        EXPECT_EQ(t.lineToNeutral, 0) << c.why;
    }
}

}  // namespace
}  // namespace tarvik
