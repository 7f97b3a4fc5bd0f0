// What the study as a document asks of a binding: the few things only a toolkit can do (ask a
// question, tell a problem, let the user choose a file) and the few only the binding reaches
// (the main window's controls, the panels window's widgets, the screen reader). The document
// decides when each is needed; a binding only carries it out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "study/study.h"

namespace tarvik {

// The three answers to letting go of a study with unsaved changes.
enum class UnsavedAnswer : std::uint8_t { Save, Discard, Cancel };
inline constexpr std::string_view kUnsavedQuestion =
    "The study has changes that are not saved. Save them before closing?";

// The file dialogs: a file to save the study to, to open, or to export the record to.
enum class FileDialog : std::uint8_t { Save, Open, ExportPdf, ExportCsv };

// The ending of the files each dialog is for, which a name chosen there is given when the user
// leaves it out; Open takes the file as it is and lists the Save dialog's files.
inline constexpr std::array<std::string_view, 4> kFileEndings{".tarvik", "", ".pdf", ".csv"};
static_assert(kFileEndings.size() == static_cast<std::size_t>(FileDialog::ExportCsv) + 1);
constexpr std::string_view FileEnding(FileDialog dialog) {
    return kFileEndings[static_cast<std::size_t>(dialog)];
}

// The answers when the study's file was changed by another program since the study last read
// or wrote it: write over it, save the study to another file, or save nothing.
enum class ChangedAnswer : std::uint8_t { Overwrite, SaveAs, Cancel };

class DocumentHost {
  public:
    virtual ~DocumentHost() = default;

    // Asks kUnsavedQuestion (a question box titled with the main window's caption).
    virtual UnsavedAnswer askUnsaved() = 0;
    // Asks whether a recovery copy is restored: true to restore it, false to discard it.
    virtual bool askRestore(const std::string& question) = 0;
    // Asks whether a study that another run has open is opened here as well (a question box
    // titled with the panels window's caption, "Open anyway" or Cancel): true to open it.
    virtual bool askOpenAnyway(const std::string& question) = 0;
    // Tells a problem in a warning box titled with the panels window's caption.
    virtual void tell(const std::string& message) = 0;
    // The file the user chooses in the dialog, which starts with `start` (its folder open and
    // its name typed in; "" for neither); "" when it is cancelled or not answered. The
    // dialog itself confirms nothing: the document asks before a file is replaced.
    virtual std::string chooseFile(FileDialog dialog, const std::string& start) = 0;
    // Asks whether the file a question names is replaced (a question box titled with the
    // panels window's caption, Cancel first): true to replace it.
    virtual bool askReplace(const std::string& question) = 0;
    // Asks what is done with a file changed on the disk (Overwrite, Save As, Cancel; Save As
    // first, which loses nothing).
    virtual ChangedAnswer askChanged(const std::string& question) = 0;

    // Asks whether a point that feeds others is removed: true to remove it.
    virtual bool askToRemove(const std::string& question) = 0;
    // Asks whether a record that names no project or no preparer is exported all the same:
    // true to export it.
    virtual bool askToExportUnnamed(const std::string& question) = 0;
    // Opens the panels window for a study given back (nothing when it is open).
    virtual void openWindow() = 0;
    // The study was given to the window, or its points changed: the panels window shows its
    // sheet anew, and its results wait for the main window's ticks.
    virtual void showStudy() = 0;
    // The title (its file, its star) may have changed.
    virtual void showTitle() = 0;
    // Has a screen reader say what a file command or a record did; the sentence is already
    // the last one said.
    virtual void announce(const std::string& sentence) = 0;
};

}  // namespace tarvik
