// Real input events as a user makes them, for the driver that plays scripts against the Qt
// window. The program itself never needs one; the script session provides it (QtTest).
#pragma once

#include <QPoint>
#include <QString>

class QWidget;
class QWindow;

namespace tarvik {

class UserInput {
  public:
    virtual ~UserInput() = default;
    // A key going down and up in `target`, with the text it types.
    virtual void keyClick(QWidget* target, Qt::Key key, const QString& text) = 0;
    // A left-button press and release at `pos` in `target`.
    virtual void mouseClick(QWidget* target, QPoint pos) = 0;
    // The pointer moving to `pos` in `window`, routed as a real pointer move.
    virtual void mouseMove(QWindow* window, QPoint pos) = 0;
};

}  // namespace tarvik
