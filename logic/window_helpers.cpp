#include "logic/window_helpers.h"

#include "core/centring.h"
#include "core/utf8.h"

namespace tarvik {

void SelectAll(WindowOps& ops, Ctl box) {
    ops.setSelection(box, 0, static_cast<int>(TextLength(ops.text(box))));
}

void CentreOnScreen(WindowOps& ops, Form form) {
    ops.move(form, CentredOrigin(ops.screenWidth(), ops.width(form)),
             CentredOrigin(ops.screenHeight(), ops.height(form)));
}

}  // namespace tarvik
