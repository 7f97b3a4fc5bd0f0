// The display patterns the calculator writes its numbers through, each named once and read
// at compile time. A grouping pattern's width does not matter ("#,###" and
// "###,###,###,###" read the same), so one name serves every grouped whole number.
#pragma once

#include "core/number_writing.h"

namespace tarvik {

// A whole number with thousands separators: "3,598".
inline constexpr DisplayPattern kGroupedWhole = ParsePattern("#,###");
// Thousands separators and exactly two decimals, with no digit before the point below 1:
// ".50", "1,234.00".
inline constexpr DisplayPattern kGroupedTwoDecimals = ParsePattern("#,###.00");
// Exactly two decimals, with no digit before the point below 1: "8.22".
inline constexpr DisplayPattern kTwoDecimals = ParsePattern("##.00");
// A leading digit and up to ten decimals, the point kept when none are left: "0.5", "0.".
inline constexpr DisplayPattern kUpToTenDecimals = ParsePattern("0.##########");
// The named format "Fixed": at least one integer digit and exactly two decimals: "0.90".
inline constexpr DisplayPattern kFixed = ParsePattern("Fixed");
// The named format "General number": the default text of the number: "0.25", "1E-05".
inline constexpr DisplayPattern kGeneralNumber = ParsePattern("General number");

}  // namespace tarvik
