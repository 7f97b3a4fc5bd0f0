// The colours and fonts of both windows, and the contrast rule every text keeps against what
// is drawn behind it.
#pragma once

#include <QColor>
#include <QFont>

#include "logic/window_ops.h"

namespace tarvik {

// The frames are dark panels: the unit labels and the formula the layout sets in white stand on
// them, and so do the frame captions and option buttons. The results, drawn in black, sit on
// light readouts inside the panels.
inline constexpr QColor kPanel(0x4b, 0x55, 0x63);
inline constexpr QColor kPanelLight(0x7a, 0x84, 0x92);
inline constexpr QColor kPanelShadow(0x2a, 0x30, 0x38);
inline constexpr QColor kPanelText(0xff, 0xff, 0xff);
inline constexpr QColor kReadout(0xf4, 0xf5, 0xf7);
// The focus rings: amber on the dark panels, dark blue on the light window.
inline constexpr QColor kFocusOnWindow(0x0b, 0x4f, 0x8a);
inline constexpr QColor kFocusOnPanel(0xff, 0xcc, 0x33);

// WCAG 2 contrast, from 1 (same luminance) to 21 (black on white).
inline constexpr double kMinContrast = 4.5;
double RelativeLuminance(const QColor& c);
double Contrast(const QColor& a, const QColor& b);

// What a colour the logic gives a label aims for: the thin stems of antialiased glyphs come
// out lighter than the colour itself (a red of 4.5:1 measured 3.7:1 on its stems), so the
// colour keeps this much for its stems to keep kMinContrast.
inline constexpr double kColoredTextContrast = 7.0;

// `fore` moved towards black or white, whichever stands out more against `back`, just far
// enough for a contrast of `minimum`; `fore` itself when it already reaches it.
QColor Readable(const QColor& fore, const QColor& back, double minimum = kMinContrast);

// The colour a text the logic colours `color` is drawn in on `back`: the logic's colour when
// it reaches kColoredTextContrast there, otherwise a deeper or lighter shade of it.
QColor ShownColor(Rgb color, const QColor& back);

// The font of every control, at the layout's point size: Liberation Sans, narrow enough that
// the longest values fit their boxes (tests/qt/look_test.cpp measures them), with Arimo, the
// same design, in its place where it is missing.
QFont ControlFont(double points, bool bold);

}  // namespace tarvik
