/*
 * Settles on the first side of the main window with room, right before left, and otherwise scores
 * sixteen candidate positions by the input area they would hide. OnScreen clamps each coordinate
 * and Overlap does the scoring; the requested size passes through unchanged.
 */
#include "core/placement.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarvik {

namespace {

// `origin` moved the least that keeps a length of `size` on a screen of `screen`; a length
// that does not fit starts at 0.
int OnScreen(int origin, int size, int screen) {
    return std::max(0, std::min(origin, screen - size));
}

// Both extents are tested for being positive because two negative gaps would multiply to a false
// overlap; areas that only touch give 0. The 64-bit product holds 50,000 × 50,000, which an int
// would not.
std::int64_t Overlap(const Area& a, const Area& b) {
    const std::int64_t w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

Area PlaceBeside(const Area& main, std::span<const Area> inputs, int width, int height,
                 int screenWidth, int screenHeight) {
    const int level = OnScreen(main.top, height, screenHeight);
    const int right = main.left + main.width;
    if (right + width <= screenWidth) return {right, level, width, height};
    if (main.left - width >= 0) return {main.left - width, level, width, height};
    // Beside, above and below the main window, then at the screen's edges.
    const std::array<int, 4> lefts{OnScreen(right, width, screenWidth),
                                   OnScreen(main.left - width, width, screenWidth), 0,
                                   OnScreen(screenWidth - width, width, screenWidth)};
    const std::array<int, 4> tops{level, OnScreen(main.top + main.height, height, screenHeight),
                                  OnScreen(main.top - height, height, screenHeight),
                                  OnScreen(screenHeight - height, height, screenHeight)};
    Area best{lefts[0], tops[0], width, height};
    std::int64_t bestCovered = -1;
    for (const int top : tops)
        for (const int left : lefts) {
            const Area tried{left, top, width, height};
            std::int64_t covered = 0;
            // Where two inputs overlap each other, the shared part counts twice.
            for (const Area& input : inputs) covered += Overlap(tried, input);
            // The first candidate is taken because -1 means none scored yet. The strict comparison
            // keeps the earlier of equals, so the order of tops and lefts is the order of
            // preference.
            if (bestCovered < 0 || covered < bestCovered) {
                best = tried;
                bestCovered = covered;
            }
        }
    return best;
}

}  // namespace tarvik
