// The study of the panels window as a document, the one owner of it for both bindings: the
// file it was opened from or saved to, the study as that file holds it (to tell a change), the
// title that shows both, and every flow a file command runs: open, save, save as, export, the
// refusal of a record while a field holds a value that cannot be used, the question before
// unsaved work is let go, the recovery copy kept after every settled change and offered back
// at a later start, and the mark of the study's file as open in this run (a second run opening
// it is asked first). A study belongs to its file by the file's whole path. It starts keeping once
// the panels window first opens or a study is opened: before that nothing of the main window counts
// as a change. No toolkit: what only a binding can do it asks of its DocumentHost.
//
//   PanelsState panels;
//   StudyDocument document(panels, host);
//   document.readFrom([&] { return StudyOf(panels.sheet()); });
//   document.command(PanelField::Save);   // the Save button: to its file, or one chosen
//   if (!document.mayEnd()) return;       // Cancel keeps the program running
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/result.h"
#include "logic/panels_layout.h"
#include "logic/panels_record.h"
#include "study/held_lock.h"
#include "study/recovery_copy.h"
#include "study/study.h"
#include "study/study_file.h"
#include "ui/document_host.h"
#include "ui/panels_state.h"

namespace tarvik {

class StudyDocument {
  public:
    // Gives the study to and reads it from `panels` (the sheet, its inputs, what is said) and
    // asks `host` for what only a binding can do; both outlive the document.
    StudyDocument(PanelsState& panels, DocumentHost& host);
    StudyDocument(const StudyDocument&) = delete;
    StudyDocument& operator=(const StudyDocument&) = delete;
    // Lets go of the study's mark; a recovery copy kept stays, to be offered, as after a kill.
    ~StudyDocument();

    // Where the study shown now is read: the panels sheet.
    void readFrom(std::function<Study()> current) { current_ = std::move(current); }
    // The state folder where the run's recovery copy and the mark of its open study are kept;
    // "" (as at first) keeps neither (the driver's runs).
    void recoverIn(const std::string& folder);

    // The panels window opened: from now on a change of the study counts. A new study the
    // user has not touched takes the main window's transformer as its source, again at each
    // opening, and counts as unchanged.
    void begin();
    // The study differs from its file, or from what it was when new; the main window's
    // transformer was taken into it, or a recovery copy given back, until it is saved.
    bool changed() const;
    // The file's whole path, "" before the study is saved or opened.
    const std::string& path() const { return path_; }
    // "*warehouse.tarvik - Fault Current at Panels": a star while changed, the file's name once
    // there is one.
    std::string title() const;

    // What a button of the panels window does to the study: Save (to the study's file, or to
    // one the user chooses when it has none), Save As, Open, Export PDF, Export CSV; Take from
    // main window; Add point, and a point's Remove (asked first when it feeds others), Move up
    // and Move down (refused, with the reason told, when a point would be listed above its
    // feeder). False for any other button, which the binding handles.
    bool command(PanelCtl button);
    // Save, with the file chosen when the study has none yet; false when not saved. Save asks
    // first when another program changed the study's file since the study last read or wrote
    // it (Overwrite, Save As, Cancel). Save As starts its dialog with the study's file (a new
    // study's with a name from its project), gives a name typed without ".tarvik" its ending,
    // and asks before it replaces any other file of the name it then has.
    bool save();
    bool saveAs();
    // Writes the study to `path` (the old file stays whole until the new one is complete), which
    // becomes its file by its whole path; a failure is told and the study stays as it was. False
    // when not saved.
    bool saveTo(const std::string& path);
    // Opens the study in a file chosen, or in `path`: reads and checks it (a file that cannot
    // be used is told and changes nothing, before the study shown would be let go), asks
    // whether to open it anyway when another run has it open, then whether the study shown may
    // go, gives the file's study to both windows and says so. A relative `path` is taken from
    // the folder the run is in. False when nothing was opened.
    void open();
    bool openFrom(const std::string& path);
    // Writes the record as a PDF or CSV file, by the name's ending, to a file chosen in the
    // dialog or to `path`; refused first while no record can be made. False when not written.
    // The dialog starts with the study's name with the record's ending; the ending is added to
    // a name typed without it, and replacing a file of that name is asked first.
    void exportAs(FileDialog dialog);
    bool exportTo(const std::string& path);

    // Copy record or Print (`button`): refused, with the reason told, while a field holds a
    // value that cannot be used; else `make` is given the record dated with its date of
    // calculation and, when it made
    // it (a print dialog may be cancelled), what it made is said ("Record copied, 3 points").
    void makeRecord(PanelField button, const std::function<bool(const PanelsRecord&)>& make);

    // Whether the program may end: the study has no unsaved changes, or the user, asked,
    // discards them, or saves them and the save succeeds. When it may, the study ends as the
    // user chose: no recovery copy is left to offer, and nothing counts as a change any more.
    bool mayEnd();

    // The windows have settled after a change: keeps the run's recovery copy while the study
    // is changed, and drops it once it is not. A copy that cannot be written is told once (crash
    // recovery is off) and tried again at the next change of the study.
    void settled();
    // Offers the recovery copies that runs which did not end as the user chose left, newest
    // first, as the program does at its start; the copies of runs still going are not offered.
    // Restored, the study is back in both windows, changed until saved, under the file it
    // stood for, and the copy is this run's own; the copies after it are left for a later start.
    // Discarded, a copy is gone. One that cannot be read is told, with where it is, and kept.
    void offerRecovery();

  private:
    Study current() const { return current_ ? current_() : Study{}; }
    // Asks about unsaved changes: true when the study may go.
    bool mayLetGo();
    // The study is the one in `path` now ("" for none), as `fromFile` (nullopt: a recovery
    // copy given back, changed until saved), the file being `identity` (nullopt: not known).
    void becomes(const std::string& path, std::optional<Study> fromFile,
                 std::optional<FileIdentity> identity);
    // Writes the study over its own file at `path`, asked first when it changed on the disk.
    bool saveOver(const std::string& path);
    // The study's file was changed since the study last read or wrote it.
    bool ownFileChanged() const;
    // `path` is the study's file, by another name or not.
    bool isOwnFile(const std::string& path) const;
    // What the dialog starts with: the study's file, the export its name with the record's
    // ending; for a new study a name from its project.
    std::string startName(FileDialog dialog) const;
    // Gives the panels window a study's inputs.
    void giveWindows(const Study& study);
    void addPoint();
    void removePoint(int point);
    void movePoint(int point, int by);
    // "fed from 1. MSB": the feeder of `point` as its "Fed from" box shows it.
    std::string fedFromWords(int point) const;
    // Whether a record (Copy record, Print, an export) may be made now; when not, the reason is
    // told.
    bool recordAllowed();
    // Writes the record to `path`, told either way; false when not written.
    bool writeRecord(const std::string& path);
    // Says `sentence`: it becomes the last said, and a screen reader is told.
    void say(std::string sentence);
    // No recovery copy is left, and nothing counts as a change any more.
    void ended();
    // The study's file is marked open in this run by `mark` (none: not marked); the mark of
    // the file before is let go.
    void holdMark(std::optional<HeldLock> mark);
    // Takes the mark of the file at `path` (whole) for a study about to become it: none when
    // no marks are kept or another run holds it.
    std::optional<HeldLock> markFor(const std::string& path) const;

    PanelsState& panels_;
    DocumentHost& host_;
    std::function<Study()> current_;
    std::unique_ptr<RecoveryCopy> recovery_;  // none: no copy is kept
    std::optional<HeldLock> mark_;            // the study's file, marked open in this run
    std::string path_;
    std::optional<Study> baseline_;         // the study as its file holds it
    std::optional<FileIdentity> identity_;  // the file as the study last read or wrote it
    bool restoredUnsaved_ = false;          // a recovery copy given back, not saved since
    bool taken_ = false;                    // the main window's transformer taken, not saved since
    // The last comparison of the study with its baseline: at which revision of the sheet (none
    // since the baseline changed), and whether they differed.
    mutable std::optional<std::uint64_t> comparedAt_;
    mutable bool differs_ = false;
    std::optional<Study> kept_;  // the study in the recovery copy
    std::uint64_t keptAt_ = 0;   // the sheet's revision it was compared with last
    // The sheet's revision a copy last failed to be written at, and whether that was told.
    std::optional<std::uint64_t> failedAt_;
    bool offTold_ = false;
    bool keeping_ = false;
    bool begun_ = false;  // the panels window has opened before
};

}  // namespace tarvik
