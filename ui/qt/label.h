#pragma once

#include <QLabel>
#include <functional>

namespace tarvik {

// A label that shows its caption as plain text (never as rich text) and reports clicks.
class Label final : public QLabel {
  public:
    explicit Label(QWidget* parent);
    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace tarvik
