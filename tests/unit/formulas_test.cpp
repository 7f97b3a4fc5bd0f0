#include "core/formulas.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/number_reading.h"

namespace tarvik {
namespace {

// Every shown figure passes through Readable: nothing beyond the largest number whose text
// reads back, no inf and no nan.
TEST(FormulasTest, ReadableHoldsWithinTheLargestReadableNumber) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct {
        double value, held;
    } cases[] = {
        {1.5, 1.5},                          // the readable range is left alone
        {-kLargestNumber, -kLargestNumber},  // its ends too
        {kMax, kLargestNumber},              // finite, but its text does not read back
        {-kMax, -kLargestNumber},
        {kInf, kLargestNumber},  // an overflow keeps its sign
        {-kInf, -kLargestNumber},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Readable(c.value), c.held) << c.value;
        EXPECT_EQ(IsReadable(c.value), c.value == c.held) << c.value;
    }
}

}  // namespace
}  // namespace tarvik
