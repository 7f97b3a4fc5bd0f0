// The place of a size in the conductor table, for tests that name sizes as a list shows them.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/conductor_constants.h"

namespace tarvik {

inline std::size_t Size(std::string_view size) {
    const std::optional<std::size_t> index = ConductorSizeIndex(size);
    EXPECT_TRUE(index) << "no size " << size;
    return index.value_or(0);
}

}  // namespace tarvik
