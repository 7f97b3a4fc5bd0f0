#include "core/calc_state.h"

namespace tarvik {

namespace {
// Half of the gap between screen and window: the gap is taken in single precision, rounded
// to a whole number (ties to even) and halved with truncation toward zero.
int HalfGap(int screen, int window) {
    const float gap = static_cast<float>(screen) - static_cast<float>(window);
    return RoundHalfEven32(gap).value_or(0) / 2;
}
}  // namespace

void SelectAll(WindowOps& ops, Ctl box) {
    ops.setSelection(box, 0, static_cast<int>(TextLength(ops.text(box))));
}

void CentreOnScreen(WindowOps& ops, Form form) {
    const int left = HalfGap(ops.screenWidth(), ops.width(form));
    const int top = HalfGap(ops.screenHeight(), ops.height(form));
    ops.move(form, left, top);
}

}  // namespace tarvik
