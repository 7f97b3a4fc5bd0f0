#pragma once

#include <QLabel>
#include <functional>

namespace tarvik {

// A label that shows its caption as plain text (never as rich text) and reports clicks. A
// single-line caption wider than the label is drawn in a smaller size of the label's font,
// just small enough to fit, so that a long number keeps its digits; below the smallest size
// that is still legible it is cut, its leading part drawn with an ellipsis, and its tooltip
// shows it whole. text() stays the whole caption.
class Label final : public QLabel {
  public:
    explicit Label(QWidget* parent);
    std::function<void()> onClick;

    // The rectangle the caption is laid out in: the contents less the margin and the indent.
    QRect textRect() const;
    // The font the caption is drawn in.
    QFont shownFont() const;
    // The caption as drawn: whole, or its leading part and an ellipsis.
    QString shownText() const;

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool shrinks() const;
};

}  // namespace tarvik
