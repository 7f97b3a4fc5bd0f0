// The Qt binding of the window of the fault current at the panels: opens, closes and fills
// its widgets from the rules both bindings share (PanelsState), passes the user's edits and
// choices to the sheet and its buttons to the study as a document (StudyDocument), copies and
// prints the dated record, and has a screen reader told the results once they have settled
// after an input (counted in the main window's ticks). As the document's host it runs its
// questions and warnings as message boxes and its file dialogs as Qt's.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "study/study.h"
#include "ui/document_host.h"
#include "ui/panels_state.h"
#include "ui/study_document.h"

namespace tarvik {

class Announcer;
class PanelsWindow;

class PanelsBinding final : public QObject, private DocumentHost {
  public:
    PanelsBinding();
    ~PanelsBinding() override;

    PanelsState& state() { return state_; }
    const PanelsState& state() const { return state_; }
    // The study as a document: its file, its changes, its file commands, its recovery copy.
    StudyDocument& document() { return document_; }
    const StudyDocument& document() const { return document_; }
    // The open window, nullptr when closed.
    PanelsWindow* window() const;

    // Opens the window beside the main window at `main` on a screen of the given twips, or
    // brings the open one to the front.
    void open(const Area& main, int screenWidth, int screenHeight);
    void close();
    // A tick of the main window: says the results of the user's inputs once they have
    // settled.
    void tick();

    // Where the dated record goes when the user prints it; the system's print dialog unless
    // set.
    std::function<void(const std::string& datedRecord)> print;
    // An edit or a choice of the user's came: its results wait for the main window's ticks.
    std::function<void()> onInput;
    // Shows a modal message box over the window (the main window's way of running one).
    std::function<void(QMessageBox& box)> runModal;
    // Answers the file dialogs instead of Qt's when set ("" for a dialog cancelled).
    std::function<std::string(FileDialog)> chooseFileInstead;
    // What only the main window reaches: opening this window beside it for a study given
    // back.
    std::function<void()> openBesideMainWindow;

  private:
    void build();
    // Shows the sheet in the widgets: the points' rows, the source's fields of its kind, every
    // text; the signals this raises are not the user's.
    void apply();
    // Fills the controls of `point`'s row, when it is bound, from the sheet.
    void fillPoint(int point);
    // Fills the control `c` from the sheet.
    void fill(PanelCtl c);
    // Runs `box` modally, as the main window runs its boxes.
    void runBox(QMessageBox& box);
    // Asks `question` in the panels window with Cancel and the button `go`: true when `go` is
    // pressed. Enter presses `go` when `goByDefault`, else Cancel.
    bool askToGo(const std::string& question, const char* go, bool goByDefault);
    // A message box over the window, or over whatever is active when it is closed.
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const std::string& title,
                                    const std::string& text, QMessageBox::StandardButtons buttons);
    // What a button of the window does.
    void press(PanelCtl button);
    // Gives the keyboard back to the window once a dialog or message box over it has gone:
    // to the control `held` or, when it no longer shows, the first stop.
    void focusAfterDialog(std::optional<PanelCtl> held);
    // The diagram, from the sheet, and the title.
    void showDocument();

    // DocumentHost
    UnsavedAnswer askUnsaved() override;
    bool askRestore(const std::string& question) override;
    bool askOpenAnyway(const std::string& question) override;
    void tell(const std::string& message) override;
    std::string chooseFile(FileDialog dialog, const std::string& start) override;
    bool askReplace(const std::string& question) override;
    ChangedAnswer askChanged(const std::string& question) override;
    void openWindow() override;
    bool askToRemove(const std::string& question) override;
    bool askToExportUnnamed(const std::string& question) override;
    void showStudy() override;
    // The title, from the study and its file.
    void showTitle() override;
    void announce(const std::string& sentence) override;

    PanelsState state_;
    StudyDocument document_{state_, *this};
    QPointer<PanelsWindow> window_;
    Announcer* announcer_ = nullptr;  // a child of the window
    bool applying_ = false;
    int dialogs_ = 0;  // dialogs and message boxes shown so far
};

}  // namespace tarvik
