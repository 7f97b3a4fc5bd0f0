// The main window `Tarvik`: every control of the layout table, built from the table, in a
// fixed-size window without minimise and maximise buttons.
//
// Three names read alike: MainWindow (here) is only the Qt widget and its child controls;
// MainForm (logic/main_form.h) is the window logic that decides what they show; QtWindow
// (ui/qt/qt_window.h) is the binding that owns this widget and carries events and window
// operations between it and MainForm.
#pragma once

#include <QWidget>
#include <array>

#include "logic/layout.h"

namespace tarvik {

class MainWindow final : public QWidget {
    Q_OBJECT

  public:
    MainWindow();

    // The widget of a main-window control; nullptr for the timers.
    QWidget* control(Ctl c) const { return controls_[static_cast<std::size_t>(c)]; }
    // Sizes the window for an outer size in twips.
    void setOuterSize(int width, int height);

  private:
    std::array<QWidget*, kControlCount> controls_{};
};

}  // namespace tarvik
