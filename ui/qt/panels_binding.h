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

#include "study/study.h"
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

    // The study as a document. The file dialogs ask for a file to save, to open or to export
    // to; `chooseFile` answers them instead when set ("" for a dialog cancelled).
    enum class FileDialog : std::uint8_t { Save, Open, ExportPdf, ExportCsv };
    std::function<std::string(FileDialog)> chooseFile;
    // Gives the main window a study's phase and fields, as a user would.
    std::function<void(const Study&)> giveMainWindow;

    // Save: to the study's file, or to one the user chooses; false when not saved.
    bool save();
    bool saveAs();
    bool saveTo(const std::string& path);
    // Open: a file chosen, read and checked, then the unsaved changes of the study shown asked
    // about.
    void open();
    void openFrom(const std::string& path);
    void exportAs(FileDialog kind);
    void exportTo(const std::string& path);
    // Asks about the study's unsaved changes (Save, Discard, Cancel): true when it may go.
    bool studyMayGo();
    // Offers the study kept by a run that did not end as the user chose; the window opens
    // with it when the user restores it.
    void offerRecovery(const Area& main, int screenWidth, int screenHeight);

  private:
    void build();
    // Shows the sheet in the widgets; the signals this raises are not the user's.
    void apply();
    // False, with the reason told in a message box, while no record can be made.
    bool recordAllowed();
    // Says what Copy record or Print made, kept as the last said.
    void sayRecordMade(bool printed);
    void say(const std::string& sentence);
    // A message box over the window, or over whatever is active when it is closed.
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const std::string& title,
                                    const std::string& text, QMessageBox::StandardButtons buttons);
    void tell(const std::string& problem);
    // How opening a study tells, asks and gives the main window its part, on this binding.
    PanelsState::StudySteps studySteps();
    std::string dialogFile(FileDialog kind);
    // The title, from the study and its file; with the diagram, from the sheet.
    void showTitle();
    void showDocument();

    PanelsState state_;
    QPointer<PanelsWindow> window_;
    Announcer* announcer_ = nullptr;  // a child of the window
    bool applying_ = false;
};

}  // namespace tarvik
