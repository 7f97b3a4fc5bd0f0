// Where a second window opens beside the main one: never over the inputs it reads when the
// screen leaves room for that.
#pragma once

#include <span>

namespace tarvik {

// A place and size in twips, on the screen.
struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where a window of `width` by `height` opens beside `main` on a screen of `screenWidth` by
// `screenHeight`: to the right of it when the screen has room there, else to its left, level
// with its top (moved up only as far as the screen needs). When neither side has room, the
// place that covers the least of `inputs`: level with `main`, below it, above it and at the
// screen's bottom, each to the right of `main`, to its left, at the screen's left and at its
// right edge, kept on the screen; of places that cover as little, the first tried. A window
// larger than the screen starts at the screen's top or left.
[[nodiscard]] Area PlaceBeside(const Area& main, std::span<const Area> inputs, int width,
                               int height, int screenWidth, int screenHeight);

}  // namespace tarvik
