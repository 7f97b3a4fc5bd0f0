#include "ui/qt/panel_box.h"

#include "ui/qt/text_box.h"

namespace tarvik {

PanelBox::PanelBox(int characters, QWidget* parent) : QLineEdit(parent), characters_(characters) {
    setMaxLength(characters);
}

void PanelBox::fitLimitTo(const QString& text) {
    int pairs = 0;
    for (const QChar c : text) pairs += c.isHighSurrogate() ? 1 : 0;
    if (maxLength() == characters_ + pairs) return;
    // A new limit sets the text again, which puts the caret at the end: it goes back.
    const int at = cursorPosition();
    setMaxLength(characters_ + pairs);
    setCursorPosition(at);
}

void PanelBox::focusInEvent(QFocusEvent* e) {
    const TextBox::FocusMove move;
    QLineEdit::focusInEvent(e);
}

void PanelBox::focusOutEvent(QFocusEvent* e) {
    const TextBox::FocusMove move;
    QLineEdit::focusOutEvent(e);
}

}  // namespace tarvik
