// Where a window goes so that it sits in the middle of the screen.
#pragma once

namespace tarvik {

// The left (or top) of a window of `window` twips centred on a screen of `screen` twips: the
// gap is taken in single precision, rounded to a whole number (ties to even) and halved with
// truncation toward zero. A window larger than the screen overlaps both edges equally.
[[nodiscard]] int CentredOrigin(int screen, int window);

}  // namespace tarvik
