#include "core/centring.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The window lands in the middle of the screen; the odd twip of a gap is dropped, and a
// window larger than the screen overlaps both edges equally.
TEST(CentredOriginTest, HalvesTheGapTowardZero) {
    const struct {
        int screen, window, origin;
    } cases[] = {
        {4891, 4790, 50},   // gap 101
        {4689, 4790, -50},  // gap -101
        {28800, 4790, 12005},
        {4790, 4790, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredOrigin(c.screen, c.window), c.origin) << c.screen << " " << c.window;
}

}  // namespace
}  // namespace tarvik
