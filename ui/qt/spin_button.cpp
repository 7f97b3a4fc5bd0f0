/*
 * Draws two stacked arrow halves and turns mouse, wheel, arrow key and assistive tool input into
 * single steps, reported through the onStep callback. Only a left press sets the held half, which
 * the repeat timer and the painting share; cancelPress clears it and stops the timer. The widget
 * keeps no value of its own, so whatever a step changes is up to the callback.
 */
#include "ui/qt/spin_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "ui/qt/accessible_interface.h"
#include "ui/qt/focus_ring.h"

namespace tarvik {

namespace {
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 100;
// One notch of a mouse wheel, in the eighths of a degree Qt reports; finer wheels and touch
// pads add up to it.
constexpr int kWheelNotch = 120;
}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    repeat_.setSingleShot(false);
    QObject::connect(&repeat_, &QTimer::timeout, this, [this] { repeat(); });
    RenewAccessibleInterface(this);
}

// The lower half takes the odd pixel row: at height 21 the upper one has rows 0 to 9, the lower
// one rows 10 to 20. mousePressEvent splits at the same height / 2, so a click lands on the half
// drawn there.
QRect SpinButton::halfRect(StepDirection h) const {
    const int upper = height() / 2;
    if (h == StepDirection::Up) return {0, 0, width(), upper};
    return {0, upper, width(), height() - upper};
}

QPoint SpinButton::halfCentre(StepDirection half) const {
    return halfRect(half).center();
}

void SpinButton::cancelPress() {
    repeat_.stop();
    if (!held_) return;
    held_.reset();
    update();
}

void SpinButton::stepFromAssistant(StepDirection direction) {
    if (isVisible() && isEnabled()) step(direction);
}

void SpinButton::step(std::optional<StepDirection> half) {
    if (onStep && half) onStep(*half);
}

void SpinButton::repeat() {
    // A message box raised by a step ends the hold: its release goes to the box.
    if (!held_ || QApplication::activeModalWidget() != nullptr) {
        cancelPress();
        return;
    }
    // Shortens the wait after the first timeout: a held button steps at about 0, 300, 400 and 500
    // ms.
    repeat_.setInterval(kRepeatIntervalMs);
    step(held_);
}

void SpinButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (const StepDirection h : {StepDirection::Up, StepDirection::Down}) {
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.rect = halfRect(h);
        panel.state |= held_ == h ? QStyle::State_Sunken : QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonCommand, panel);

        QStyleOption arrow;
        arrow.initFrom(this);
        const int side = std::min(panel.rect.width(), panel.rect.height()) / 2;
        arrow.rect = QRect(0, 0, side, side);
        arrow.rect.moveCenter(panel.rect.center());
        painter.drawPrimitive(
            h == StepDirection::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
            arrow);
    }
    if (hasFocus()) DrawFocusRing(painter, rect(), this);
}

void SpinButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    held_ = e->position().y() < height() / 2 ? StepDirection::Up : StepDirection::Down;
    update();
    // The timer starts before the step, so that a handler which hides or disables the button stops
    // it again through cancelPress.
    repeat_.start(kRepeatDelayMs);
    step(held_);
    e->accept();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) cancelPress();
    e->accept();
}

void SpinButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        step(e->key() == Qt::Key_Up ? StepDirection::Up : StepDirection::Down);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void SpinButton::wheelEvent(QWheelEvent* e) {
    // A turn back the other way starts afresh rather than paying off what was left over.
    const int turn = e->angleDelta().y();
    if (turn == 0) {
        e->ignore();
        return;
    }
    // Turns of 80 and 80 add up to 160, which gives one step up and leaves 40; a turn of -120 then
    // drops the 40 and gives one full step down.
    if ((turn > 0) != (wheelTurn_ > 0)) wheelTurn_ = 0;
    wheelTurn_ += turn;
    while (std::abs(wheelTurn_) >= kWheelNotch) {
        const StepDirection half = wheelTurn_ > 0 ? StepDirection::Up : StepDirection::Down;
        wheelTurn_ += half == StepDirection::Up ? -kWheelNotch : kWheelNotch;
        step(half);
    }
    e->accept();
}

void SpinButton::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
    if (onFocusIn) onFocusIn(e->reason());
}

void SpinButton::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

void SpinButton::hideEvent(QHideEvent* e) {
    // A hidden button may never get the release, so hiding ends the hold here, as disabling does
    // in changeEvent.
    cancelPress();
    QWidget::hideEvent(e);
}

void SpinButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled()) cancelPress();
    QWidget::changeEvent(e);
}

}  // namespace tarvik
