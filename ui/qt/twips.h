// Twips (1/1440 inch) to Qt's logical pixels, and the outer window sizes the logic sets to
// the client sizes the windows get.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace tarvik {

// Qt 6 reports 96 logical dots per inch whatever the scaling: 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;

// Nearest pixel, halves away from zero.
constexpr int ToPixels(int twips) {
    const int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

inline QRect ToPixels(int left, int top, int width, int height) {
    return {ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height)};
}

// The logic sets outer sizes that include a fixed border and a caption bar. The client area
// is what is left after a nominal allowance: a 3-pixel border on each side and a 19-pixel
// caption bar. The two layouts were drawn for exactly this, so that the compact window ends
// between the left and the right column and the transformer window just below the hint panel.
inline constexpr int kBorderAllowance = 2 * 3 * kTwipsPerPixel;
inline constexpr int kCaptionAllowance = (2 * 3 + 19) * kTwipsPerPixel;

inline QSize ClientSize(int outerWidth, int outerHeight) {
    return {std::max(1, ToPixels(outerWidth - kBorderAllowance)),
            std::max(1, ToPixels(outerHeight - kCaptionAllowance))};
}

}  // namespace tarvik
