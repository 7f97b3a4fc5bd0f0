#include "core/voltage_drop.h"

#include <gtest/gtest.h>

#include "core/interrupting_rating.h"
#include "tests/unit/conductor_test_support.h"

namespace tarvik {
namespace {

// The published example: 1000 ft of 2/0 copper in steel conduit at 65 A and a power factor of
// 0.85: Ze = 0.10 · 0.85 + 0.054 · 0.52678 = 0.11345 Ω per 1000 ft; 12.77 V three-phase (2.66 %
// of 480 V), 14.75 V single-phase.
TEST(VoltageDrop, PublishedExample) {
    const std::optional<double> ze =
        EffectiveImpedance(Size("2/0 AWG"), Metal::Copper, Raceway::Steel, 0.85);
    ASSERT_TRUE(ze);
    EXPECT_NEAR(*ze, 0.11345, 0.00001);
    const double three = RunVoltageDrop(Phase::Three, 65, *ze, 1000, 1);
    EXPECT_NEAR(three, 12.77, 0.005);
    EXPECT_NEAR(three / 480 * 100, 2.66, 0.005);
    EXPECT_NEAR(RunVoltageDrop(Phase::Single, 65, *ze, 1000, 1), 14.75, 0.005);
    // Sets in parallel share the current.
    EXPECT_NEAR(RunVoltageDrop(Phase::Three, 65, *ze, 1000, 2), three / 2, 1e-12);
}

// Each conduit has its own resistance and reactance column; the table has no row for 14 AWG
// aluminium, and a power factor must be above 0 and at most 1.
TEST(VoltageDrop, ColumnsAndGaps) {
    const struct {
        const char* why;
        const char* size;
        Metal metal;
        Raceway raceway;
        double pf;
        std::optional<double> ze;
    } cases[] = {
        // At a power factor of 1 the effective impedance is the resistance alone.
        {"3/0 copper in PVC", "3/0 AWG", Metal::Copper, Raceway::PVC, 1, 0.077},
        {"3/0 copper in aluminium", "3/0 AWG", Metal::Copper, Raceway::Aluminum, 1, 0.082},
        {"3/0 copper in steel", "3/0 AWG", Metal::Copper, Raceway::Steel, 1, 0.079},
        {"3 aluminium in aluminium", "3 AWG", Metal::Aluminum, Raceway::Aluminum, 1, 0.41},
        // 500 kcmil aluminium in PVC at 0.8: 0.043 · 0.8 + 0.039 · 0.6.
        {"500 aluminium in PVC at 0.8", "500 kcmil", Metal::Aluminum, Raceway::PVC, 0.8, 0.0578},
        {"14 aluminium", "14 AWG", Metal::Aluminum, Raceway::Steel, 0.85, std::nullopt},
        {"a power factor of 0", "2/0 AWG", Metal::Copper, Raceway::Steel, 0, std::nullopt},
        {"a power factor above 1", "2/0 AWG", Metal::Copper, Raceway::Steel, 1.01, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> ze = EffectiveImpedance(Size(c.size), c.metal, c.raceway, c.pf);
        ASSERT_EQ(ze.has_value(), c.ze.has_value()) << c.why;
        if (ze) {
            EXPECT_NEAR(*ze, *c.ze, 1e-9) << c.why;
        }
    }
}

TEST(InterruptingRating, Verdicts) {
    const struct {
        double amps;
        int ratingKA;
        bool holds;
        int percent;
    } cases[] = {
        {7'700, 10, true, 77},                               // published: holds at 77 % duty
        {38'000, 42, true, 90},                              // published: holds at 90 %
        {10'000, 10, true, 100},  {10'001, 10, false, 101},  // just over: never reads 100 %
        {12'800, 10, false, 128},
    };
    for (const auto& c : cases) {
        const InterruptingDuty duty = DutyOf(c.amps, c.ratingKA);
        EXPECT_EQ(duty.holds, c.holds) << c.amps;
        EXPECT_EQ(duty.percent, c.percent) << c.amps;
    }
    EXPECT_EQ(LowestRatingHolding(45'000), 50);
    EXPECT_EQ(LowestRatingHolding(7'700), 10);
    EXPECT_EQ(LowestRatingHolding(5'000), 5);
    EXPECT_EQ(LowestRatingHolding(200'000), 200);
    EXPECT_EQ(LowestRatingHolding(200'001), std::nullopt);
}

}  // namespace
}  // namespace tarvik
