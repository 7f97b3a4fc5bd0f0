// What the study as a document asks of a binding: the few things only a toolkit can do (ask a
// question, tell a problem, let the user choose a file) and the few only the binding reaches
// (the main window's controls, the panels window's widgets, the screen reader). The document
// decides when each is needed; a binding only carries it out.
#pragma once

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

class DocumentHost {
  public:
    virtual ~DocumentHost() = default;

    // Asks kUnsavedQuestion (a question box titled with the main window's caption).
    virtual UnsavedAnswer askUnsaved() = 0;
    // Asks whether a recovery copy is restored: true to restore it, false to discard it.
    virtual bool askRestore(const std::string& question) = 0;
    // Tells a problem in a warning box titled with the panels window's caption.
    virtual void tell(const std::string& message) = 0;
    // The file the user chooses in the dialog; "" when it is cancelled or not answered.
    virtual std::string chooseFile(FileDialog dialog) = 0;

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
