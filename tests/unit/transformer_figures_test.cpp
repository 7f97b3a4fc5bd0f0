#include "core/transformer_figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/number_reading.h"

namespace tarvik {
namespace {

constexpr Phase k3Ph = Phase::Three;
constexpr Phase k1Ph = Phase::Single;

// The short-circuit estimate at the transformer terminals. The published rows feed the
// handbook's full-load current and its impedance already reduced by the 10 % tolerance
// (3.5 % × 0.9, 1.22 % × 0.9); the handbook rounds its multiplier to a few digits, so its
// figures may differ from the whole-number figures here by a few amperes.
TEST(TransformerFigures, FaultEstimate) {
    const struct {
        const char* why;
        double secCurrent;
        Phase phase;
        float impedance;
        double withMotors, withoutMotors;
        double publishedWith = 0, publishedWithout = 0;  // 0: no published figure
    } cases[] = {
        {"three-phase: 100 A at 4 % gives 25 × 100 A, plus 4 × 100 A of motors", 100, k3Ph, 4, 2900,
         2500},
        {"single-phase: the share without motors is 1.5 times the three-phase one", 100, k1Ph, 4,
         4150, 3750},
        {"an impedance of 0 gives no estimate rather than a division by 0", 100, k3Ph, 0, 0, 0},
        {"Bussmann, Selecting Protective Devices, point-to-point method, example 1: 1500 kVA, "
         "480 V three-phase, 3.5 % × 0.9, 1804 A; 57,270 A plus 7,216 A of motors = 64,486 A",
         1804, k3Ph, 3.15F, 64485, 57269, 64486, 57270},
        {"Bussmann, Selecting Protective Devices, point-to-point method, single-phase example: "
         "75 kVA, 120/240 V centre-tapped, 1.22 % × 0.9, 312.5 A; line to neutral 1.5 × "
         "28,460 A = 42,690 A without motors",
         312.5, k1Ph, 1.098F, 43941, 42691, 0, 42690},
        {"a share without motors below 1 A is held at 0, not floored to -1", 0.1, k3Ph, 10000, 0,
         0},
        {"a negative impedance gives a negative share, which is not held at 0", 100, k3Ph, -4,
         -2100, -2500},
        {"a fault current beyond the largest readable number is held there, and so is the share",
         1e306, k3Ph, 1e-3F, kLargestNumber, kLargestNumber},
        {"an overflow from a negative impedance keeps the sign of the sum", 1e306, k3Ph, -1e-3F,
         -kLargestNumber, -kLargestNumber},
    };
    for (const auto& c : cases) {
        const FaultFigures f = FaultEstimate(c.secCurrent, c.phase, c.impedance);
        EXPECT_EQ(f.withMotors, c.withMotors) << c.why;
        EXPECT_EQ(f.withoutMotors, c.withoutMotors) << c.why;
        if (c.publishedWith != 0) {
            EXPECT_NEAR(f.withMotors, c.publishedWith, 3) << c.why;
        }
        if (c.publishedWithout != 0) {
            EXPECT_NEAR(f.withoutMotors, c.publishedWithout, 3) << c.why;
        }
    }
}

// The secondary current and its overload scaling, held within the readable range.
TEST(TransformerFigures, SecondaryAndOverloadCurrents) {
    const struct {
        const char* why;
        double current, voltage, secVoltage, factor;
        double secondary, scaled;
    } cases[] = {
        {"equal voltages carry the current over", 10, 208, 208, 1.25, 10, 12.5},
        {"a 4:1 step-down carries four times the current", 10, 480, 120, 1.25, 40, 50},
        {"an overflowing product is held at the largest readable number", 1e300, 1e300, 1, 1.25,
         kLargestNumber, kLargestNumber},
        {"a negative current keeps its sign when held", -1e300, 1e300, 1, 2, -kLargestNumber,
         -kLargestNumber},
    };
    for (const auto& c : cases) {
        const double secondary = SecondaryCurrent(c.current, c.voltage, c.secVoltage);
        EXPECT_EQ(secondary, c.secondary) << c.why;
        EXPECT_EQ(ScaledSecondaryCurrent(secondary, c.factor), c.scaled) << c.why;
    }
    // No secondary voltage leaves nothing to divide by: never inf or nan.
    EXPECT_EQ(SecondaryCurrent(0, 0, 0), 0);
    EXPECT_EQ(SecondaryCurrent(10, 208, 0), kLargestNumber);
}

}  // namespace
}  // namespace tarvik
