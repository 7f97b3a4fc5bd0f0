#include "ui/qt/accessible_interface.h"

#include <QAccessible>
#include <QWidget>

namespace tarvik {

void RenewAccessibleInterface(QObject* w) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void ReportSight(QAccessible::State& state, const QWidget* w) {
    const QWidget* window = w->window();
    if (window == w || window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size())))
        return;
    state.invisible = true;
    state.offscreen = true;
    state.focusable = false;
}

}  // namespace tarvik
