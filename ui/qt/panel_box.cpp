/*
 * Keeps a TextBox::FocusMove alive around the line edit's own focus handling, until that handler
 * has returned.
 */
#include "ui/qt/panel_box.h"

#include "ui/qt/text_box.h"

namespace tarvik {

void PanelBox::focusInEvent(QFocusEvent* e) {
    const TextBox::FocusMove move;
    QLineEdit::focusInEvent(e);
}

void PanelBox::focusOutEvent(QFocusEvent* e) {
    const TextBox::FocusMove move;
    QLineEdit::focusOutEvent(e);
}

}  // namespace tarvik
