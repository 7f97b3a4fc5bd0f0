// The Qt binding of the window of the fault current at the panels: opens, closes and fills
// its widgets from the rules both bindings share (PanelsState), passes the user's edits and
// choices to the sheet, copies and prints the record, and has a screen reader told the results
// once the window has settled after an input.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "ui/panels_state.h"

namespace tarvik {

class Announcer;
class PanelsWindow;

class PanelsBinding final : public QObject {
  public:
    PanelsBinding();
    ~PanelsBinding() override;

    PanelsState& state() { return state_; }
    const PanelsState& state() const { return state_; }
    // The open window, nullptr when closed.
    PanelsWindow* window() const;

    // Opens the window centred on a screen of the given twips, or brings the open one to the
    // front.
    void open(int screenWidth, int screenHeight);
    void close();
    // After a tick of the main window: reads it again and shows what changed.
    void refresh();

    // Where a record goes when the user prints it; the system's print dialog unless set.
    std::function<void(const std::string& record)> print;
    // Shows a modal message box over the window (the main window's way of running one).
    std::function<void(QMessageBox& box)> runModal;

  private:
    void build();
    // Shows the sheet in the widgets; the signals this raises are not the user's.
    void apply();
    void inputComing();
    // False, with the reason told in a message box, while no record can be made.
    bool recordAllowed();

    PanelsState state_;
    QPointer<PanelsWindow> window_;
    Announcer* announcer_ = nullptr;  // a child of the window
    QTimer settle_;
    bool applying_ = false;
};

}  // namespace tarvik
