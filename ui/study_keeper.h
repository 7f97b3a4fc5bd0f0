// What both bindings keep of the panels window's work as a document: the file it was opened
// from or saved to, the study as that file holds it (to tell a change), the title that shows
// both, the recovery copy kept after every settled change, and the files written for it (the
// study, its PDF and CSV exports). It starts keeping once the panels window first opens or a
// study is opened: before that nothing of the main window counts as a change. No toolkit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "logic/window_ops.h"
#include "study/study.h"
#include "study/study_snapshot.h"

namespace tarvik {

class PanelsSheet;

// The main window's part of a study: its phase and the texts of V, V2, W and Imped.
MainTexts MainTextsOf(const WindowOps& ops);

// Gives the main window a study's phase and fields as a user would: the transformer layout
// when a field only it shows has to change, the phase option, then each field whose text
// differs is selected whole and the study's text pasted over it, so the window's own rules
// and ticks run as ever. `click` clicks a button or option of the main window, `paste`
// selects a box's whole text and pastes.
void GiveMainWindow(const Study& study, const WindowOps& ops, const std::function<void(Ctl)>& click,
                    const std::function<void(Ctl, std::string_view)>& paste);

// The three answers to closing with unsaved changes.
enum class UnsavedAnswer : std::uint8_t { Save, Discard, Cancel };
inline constexpr std::string_view kUnsavedQuestion =
    "The study has changes that are not saved. Save them before closing?";

// What a screen reader is told once a file command is done: "Saved warehouse.tarvik",
// "Opened warehouse.tarvik, 3 points", "Exported warehouse.pdf".
std::string SavedSentence(const std::string& path);
std::string OpenedSentence(const std::string& path, const PanelsSheet& sheet);
std::string ExportedSentence(const std::string& path);

class StudyKeeper {
  public:
    // `recoveryFolder` "" keeps no recovery copy (the driver's runs).
    explicit StudyKeeper(std::string recoveryFolder = {});

    // Where the study shown now is read: the main window's part and the panels sheet.
    void readFrom(std::function<Study()> current) { current_ = std::move(current); }

    // Where the recovery copy is kept ("" for none).
    void recoverIn(std::string folder) { recoveryFolder_ = std::move(folder); }

    // The panels window opened: from now on a change of the study counts.
    void begin();
    bool keeping() const { return keeping_; }
    // The study differs from its file; with no file yet, the panels window's inputs differ
    // from a new window's; a recovery copy given back, until it is saved.
    bool changed() const;
    // The file's path, "" before the study is saved or opened.
    const std::string& path() const { return path_; }
    // "*warehouse.tarvik - Fault Current at Panels": a star while changed, the file's name once
    // there is one.
    std::string title() const;

    // Whether the study may be let go (the program ending, another study opening): it has no
    // unsaved changes, or the user, asked through `ask`, discards them, or saves them and
    // `save` succeeds.
    bool mayLetGo(const std::function<UnsavedAnswer()>& ask,
                  const std::function<bool()>& save) const;

    // Writes the study to `path` (the old file stays whole until the new one is complete); the
    // message to show when it cannot, nullopt when saved.
    std::optional<std::string> saveAs(const std::string& path);

    // Reads and checks the study in `path`: the study, or the message to show (naming the file
    // and what is wrong); nothing is changed either way.
    std::variant<Study, std::string> read(const std::string& path) const;
    // The study read from `path` has been given to the windows: that file is the study's now.
    void opened(const std::string& path, const Study& fromFile);
    // A recovery copy given back to the windows: changed until saved, under the file it stood
    // for ("" for none).
    void restored(const std::string& origin);

    // Writes the record of `sheet` as a PDF or CSV file, by the name's ending; the message to
    // show when it cannot, nullopt when written.
    static std::optional<std::string> exportTo(const std::string& path, const PanelsSheet& sheet,
                                               const std::string& date);

    // The windows have settled after a change: keeps the recovery copy while the study is
    // changed, and drops it once it is not.
    void settled();
    // The program ends as the user chose (the changes saved or discarded): no recovery copy is
    // left to offer, and nothing counts as a change any more.
    void ended();

    // The recovery copy left by a run that did not end as the user chose: its study and what
    // it says of itself, or why it cannot be read; nullopt when there is none.
    struct Recovery {
        std::optional<Study> study;
        std::string origin;  // the file it stood for
        std::string saved;   // when it was kept, "YYYY-MM-DD HH:MM"
        std::string problem;
    };
    std::optional<Recovery> recoveryFound() const;

  private:
    Study current() const { return current_ ? current_() : Study{}; }

    std::function<Study()> current_;
    std::string recoveryFolder_;
    std::string path_;
    std::optional<Study> baseline_;  // the study as its file holds it
    bool restoredUnsaved_ = false;   // a recovery copy given back, not saved since
    std::optional<Study> kept_;      // the study in the recovery copy
    bool keeping_ = false;
};

// The question a recovery copy is offered with ("... Restore the copy kept at 2026-12-15
// 10:42?"), and what is said of one that cannot be read.
std::string RecoveryQuestion(const StudyKeeper::Recovery& found);
std::string RecoveryProblem(const StudyKeeper::Recovery& found);

}  // namespace tarvik
