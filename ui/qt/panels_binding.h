// The Qt binding of the window of the fault current at the panels: opens, closes and fills
// its widgets from the rules both bindings share (PanelsState), passes the user's edits and
// choices to the sheet, copies and prints the dated record, and has a screen reader told the
// results once they have settled after an input (counted in the main window's ticks).
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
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

    // Opens the window beside the main window at `main` on a screen of the given twips, or
    // brings the open one to the front.
    void open(const Area& main, int screenWidth, int screenHeight);
    void close();
    // A tick of the main window: reads it again, shows what changed, and says the results of
    // the user's inputs once they have settled.
    void tick();

    // Where the dated record goes when the user prints it; the system's print dialog unless
    // set.
    std::function<void(const std::string& datedRecord)> print;
    // An edit or a choice of the user's came: its results wait for the main window's ticks.
    std::function<void()> onInput;
    // Shows a modal message box over the window (the main window's way of running one).
    std::function<void(QMessageBox& box)> runModal;

  private:
    void build();
    // Shows the sheet in the widgets; the signals this raises are not the user's.
    void apply();
    // False, with the reason told in a message box, while no record can be made.
    bool recordAllowed();
    // Says what Copy record or Print made, kept as the last said.
    void sayRecordMade(bool printed);

    PanelsState state_;
    QPointer<PanelsWindow> window_;
    Announcer* announcer_ = nullptr;  // a child of the window
    bool applying_ = false;
};

}  // namespace tarvik
