#include "ui/qt/label.h"

#include <QMouseEvent>

namespace tarvik {

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::mousePressEvent(QMouseEvent* e) {
    if (onClick) {
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    if (onClick && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        onClick();
        e->accept();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

}  // namespace tarvik
