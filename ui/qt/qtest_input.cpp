/*
 * Sends every click as a press and release without modifiers to a widget; pointer moves go to a
 * window, in its own coordinates.
 */
#include "ui/qt/qtest_input.h"

#include <QTest>

namespace tarvik {

void QTestInput::keyClick(QWidget* target, Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::NoModifier);
}

void QTestInput::mouseClick(QWidget* target, QPoint pos) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, pos);
}

void QTestInput::mouseMove(QWindow* window, QPoint pos) {
    QTest::mouseMove(window, pos);
}

}  // namespace tarvik
