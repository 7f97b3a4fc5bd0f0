// A notification inside the main window, seen by no one: a screen reader says its text each
// time it is shown, wherever the focus is. Qt has no other way to have a sentence spoken.
#pragma once

#include <QWidget>

namespace tarvik {

class Announcer final : public QWidget {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);

    void say(const QString& sentence);
};

}  // namespace tarvik
