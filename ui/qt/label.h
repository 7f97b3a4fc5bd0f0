#pragma once

#include <QLabel>
#include <functional>

namespace tarvik {

// A label that shows its caption as plain text (never as rich text) and reports clicks. A
// caption that needs more room than the label has (a single line wider than it, wrapped
// lines taller than it) is drawn in a smaller size of the label's font, just small enough to
// fit, so that a long number keeps its digits and no line loses its foot. A single line that
// does not fit even at the smallest size that is still legible is cut: its leading part is
// drawn with an ellipsis and its tooltip shows it whole. text() stays the whole caption.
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

    // A unit whose value says it already (in its accessible name): a screen reader is not
    // shown this label, so that it reads the unit once.
    bool heardWithValue() const { return heardWithValue_; }
    void setHeardWithValue(bool heard) { heardWithValue_ = heard; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool shrinks() const;
    // How the caption is laid out in textRect().
    int textFlags() const;
    // The caption as drawn in `shown`, the font shownFont() gives.
    QString textIn(const QFont& shown) const;

    bool heardWithValue_ = false;
};

}  // namespace tarvik
