// UserInput through QtTest: key and mouse events built and delivered as QtTest does.
#pragma once

#include "ui/qt/user_input.h"

namespace tarvik {

class QTestInput final : public UserInput {
  public:
    void keyClick(QWidget* target, Qt::Key key, const QString& text) override;
    void mouseClick(QWidget* target, QPoint pos) override;
    void mouseMove(QWindow* window, QPoint pos) override;
};

}  // namespace tarvik
