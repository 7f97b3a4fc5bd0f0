#include "core/placement.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A window of 100 × 50 opened beside a main window of 40 × 30 that holds one box of 20 × 10.
TEST(PlaceBesideTest, RightThenLeftThenWhereItCoversLeast) {
    const struct {
        const char* name;
        Area main, box;
        int screenWidth, screenHeight;
        int left, top;
    } cases[] = {
        {"room on the right", {100, 100, 40, 30}, {110, 110, 20, 10}, 240, 400, 140, 100},
        {"room on the left only", {100, 100, 40, 30}, {110, 110, 20, 10}, 239, 400, 0, 100},
        {"level, moved up as far as the screen needs",
         {100, 380, 40, 30},
         {110, 390, 20, 10},
         400,
         400,
         140,
         350},
        // Neither side has room. Level with the main window covers the box; below it does not.
        {"below the box", {50, 100, 40, 30}, {60, 110, 20, 10}, 150, 400, 50, 130},
        // Below, kept on the screen, covers the box too; above does not.
        {"above the box", {50, 300, 40, 30}, {60, 310, 20, 10}, 150, 360, 50, 250},
        // Every place covers some of the box: the first that covers least of it.
        {"covering least", {10, 10, 40, 30}, {10, 40, 20, 10}, 120, 70, 20, 10},
        {"larger than the screen", {0, 0, 40, 30}, {10, 10, 20, 10}, 80, 40, 0, 0},
    };
    for (const auto& c : cases) {
        const Area inputs[] = {c.box};
        const Area at = PlaceBeside(c.main, inputs, 100, 50, c.screenWidth, c.screenHeight);
        EXPECT_EQ(at.left, c.left) << c.name;
        EXPECT_EQ(at.top, c.top) << c.name;
        EXPECT_EQ(at.width, 100) << c.name;
        EXPECT_EQ(at.height, 50) << c.name;
    }
}

}  // namespace
}  // namespace tarvik
