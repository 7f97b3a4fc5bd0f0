/*
 * Deletes the interface through its unique id, the handle Qt's accessibility cache uses.
 */
#include "ui/qt/accessible_interface.h"

#include <QAccessible>

namespace tarvik {

void RenewAccessibleInterface(QObject* w) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace tarvik
