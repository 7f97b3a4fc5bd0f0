// A vertical pair of arrows with separate up and down steps. A press on either half steps
// at once and repeats while the button is held (after 300 ms, every 100 ms). It does not take
// the focus when clicked, but Tab reaches it, and then the arrow keys step it. Each notch of
// the mouse wheel over it is one step, up or down.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/phase.h"

namespace tarvik {

class SpinButton final : public QWidget {
    Q_OBJECT

  public:
    explicit SpinButton(QWidget* parent);

    std::function<void(StepDirection)> onStep;
    std::function<void(Qt::FocusReason)> onFocusIn;

    // Centre of the upper or lower half, for a click there.
    QPoint halfCentre(StepDirection half) const;
    // Releases a held half without a further step.
    void cancelPress();
    // One step up or down asked for by an assistive tool, as a click on that half.
    void stepFromAssistant(StepDirection direction);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    QRect halfRect(StepDirection half) const;
    void step(std::optional<StepDirection> half);
    void repeat();

    std::optional<StepDirection> held_;  // the half pressed, while it is held
    int wheelTurn_ = 0;                  // eighths of a degree turned since the last whole notch
    QTimer repeat_;
};

}  // namespace tarvik
