#include "ui/study_document.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "logic/panels_sheet.h"
#include "logic/panels_words.h"
#include "logic/version.h"
#include "report/panels_csv.h"
#include "report/panels_pdf.h"
#include "study/open_mark.h"
#include "study/recovery_copy.h"
#include "study/state_folder.h"
#include "study/study_file.h"
#include "study/study_json.h"
#include "study/study_snapshot.h"
#include "ui/local_time.h"
#include "ui/study_words.h"

namespace tarvik {

namespace {
StudyStamp StampNow(std::string origin = {}) {
    StudyStamp stamp;
    stamp.programVersion = TARVIK_VERSION_TEXT;
    stamp.saved = LocalNow("%Y-%m-%d %H:%M");
    stamp.origin = std::move(origin);
    return stamp;
}

bool EndsWith(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) return false;
    }
    return true;
}

// `path` with the dialog's ending, added when the user left it out: "north" is "north.tarvik".
std::string WithEnding(std::string path, FileDialog dialog) {
    const std::string_view ending = FileEnding(dialog);
    if (!EndsWith(path, ending)) path += ending;
    return path;
}

// Something a write to `path` would replace: a file, a link (even one to nothing), anything
// but a folder, which the write refuses by itself.
bool SomethingThere(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored)) &&
           !std::filesystem::is_directory(std::filesystem::status(path, ignored));
}

// What to ask before a record leaves the program without saying whose it is: a permit file
// wants the project or site and who prepared it. "" when both are given.
std::string UnnamedRecordQuestion(const PanelsSheet& sheet) {
    const bool project = !Trimmed(sheet.text({PanelField::Project, 0})).empty();
    const bool preparer = !Trimmed(sheet.text({PanelField::PreparedBy, 0})).empty();
    if (project && preparer) return "";
    const std::string missing = !project && !preparer ? "no project or site and no preparer"
                                : !project            ? "no project or site"
                                                      : "no preparer";
    return "The record names " + missing + ". Export it anyway?";
}

// The record of `sheet` as the file `path` names by its ending: a PDF or a CSV.
Result<std::string> RecordBytes(const std::string& path, const PanelsSheet& sheet,
                                const std::string& date) {
    if (EndsWith(path, ".pdf")) return PanelsPdf(sheet, date, kPanelsCaption);
    if (EndsWith(path, ".csv")) return PanelsCsv(sheet, date);
    return Problem{"its name must end in .pdf or .csv"};
}
}  // namespace

StudyDocument::StudyDocument(PanelsState& panels, DocumentHost& host)
    : panels_(panels), host_(host) {}

StudyDocument::~StudyDocument() {
    holdMark(std::nullopt);
}

void StudyDocument::recoverIn(const std::string& folder) {
    recovery_ = folder.empty() ? nullptr : std::make_unique<RecoveryCopy>(folder);
    failedAt_.reset();
    offTold_ = false;
}

void StudyDocument::begin() {
    // A new study the user has not touched starts from the main window's transformer each
    // time the window opens; after that only the user changes it.
    if (path_.empty() && !restoredUnsaved_ && !changed()) {
        // Opened again, the figures the window showed before may change with the main
        // window's transformer: they are said once they settle, as after an input.
        panels_.takeFromMain(begun_);
        panels_.keepDate();
        baseline_ = current();
        comparedAt_.reset();
        taken_ = false;
    }
    keeping_ = true;
    begun_ = true;
}

bool StudyDocument::changed() const {
    if (!keeping_) return false;
    if (restoredUnsaved_ || taken_) return true;
    if (!baseline_) return false;
    // The study is compared with its file once for each change of the sheet, not at every
    // tick the title is shown.
    const std::uint64_t revision = panels_.sheet().revision();
    if (comparedAt_ != revision) {
        differs_ = current() != *baseline_;
        comparedAt_ = revision;
    }
    return differs_;
}

std::string StudyDocument::title() const {
    std::string title = changed() ? "*" : "";
    if (!path_.empty()) title += BaseName(path_) + " - ";
    return title + std::string(kPanelsCaption);
}

bool StudyDocument::command(PanelCtl button) {
    switch (button.field) {
        case PanelField::Save:
            save();
            return true;
        case PanelField::SaveAs:
            saveAs();
            return true;
        case PanelField::Open:
            open();
            return true;
        case PanelField::ExportPdf:
            exportAs(FileDialog::ExportPdf);
            return true;
        case PanelField::ExportCsv:
            exportAs(FileDialog::ExportCsv);
            return true;
        case PanelField::TakeFromMain:
            panels_.takeFromMain(true);
            taken_ = true;
            host_.showStudy();
            say("Took the transformer from the main window");
            return true;
        case PanelField::AddPoint:
            addPoint();
            return true;
        case PanelField::Remove:
            removePoint(button.point);
            return true;
        case PanelField::MoveUp:
        case PanelField::MoveDown:
            movePoint(button.point, button.field == PanelField::MoveUp ? -1 : 1);
            return true;
        default:
            return false;
    }
}

void StudyDocument::addPoint() {
    if (!panels_.addPoint()) {
        host_.tell("No point is added: a study holds at most " + std::to_string(kMostPoints) +
                   " points.");
        return;
    }
    host_.showStudy();
    const int k = panels_.sheet().points();
    say(panels_.sheet().pointName(k) + " added, " + fedFromWords(k));
}

void StudyDocument::removePoint(int point) {
    const PanelsSheet& sheet = panels_.sheet();
    if (point < 1 || point > sheet.points()) return;
    const std::string name = sheet.pointName(point);
    const bool fed = sheet.feedsOthers(point);
    const int feeder = sheet.feederOf(point);
    const std::string to = feeder == 0 ? std::string("the source") : sheet.pointName(feeder);
    if (fed && !host_.askToRemove("Remove " + name +
                                  "? The points it feeds will then be fed from " + to + "."))
        return;
    panels_.removePoint(point);
    host_.showStudy();
    say(name + " removed" + (fed ? ", the points it fed now fed from " + to : std::string()));
}

void StudyDocument::movePoint(int point, int by) {
    const Result<void> moved = panels_.movePoint(point, by);
    if (!moved) {
        host_.tell("Cannot move the point: " + moved.problem() + ".");
        return;
    }
    host_.showStudy();
    const int k = point + by;
    say(panels_.sheet().pointName(k) + (by < 0 ? " moved up" : " moved down") + " to place " +
        std::to_string(k) + ", " + fedFromWords(k));
}

std::string StudyDocument::fedFromWords(int point) const {
    // As its "Fed from" box shows it: "Source" or "1. MSB".
    return "fed from " +
           panels_.shownText({PanelField::FedFrom, static_cast<std::uint16_t>(point)});
}

bool StudyDocument::save() {
    return path_.empty() ? saveAs() : saveOver(path_);
}

bool StudyDocument::saveOver(const std::string& path) {
    if (ownFileChanged()) {
        switch (host_.askChanged(ChangedQuestion(path_))) {
            case ChangedAnswer::Overwrite:
                break;
            case ChangedAnswer::SaveAs:
                return saveAs();
            default:
                return false;
        }
    }
    return saveTo(path);
}

bool StudyDocument::saveAs() {
    std::string path = host_.chooseFile(FileDialog::Save, startName(FileDialog::Save));
    if (path.empty()) return false;
    // The name as it will be written is the one asked about: "north" typed where
    // "north.tarvik" is replaces that file only when the user says so.
    path = WithEnding(std::move(path), FileDialog::Save);
    if (isOwnFile(path)) return saveOver(path);
    if (SomethingThere(path) && !host_.askReplace(ReplaceQuestion(path))) return false;
    return saveTo(path);
}

bool StudyDocument::saveTo(const std::string& typed) {
    // Written and told as typed; the study keeps the file by its whole path.
    const std::string path = WholePath(typed);
    const Study now = current();
    const Result<FileIdentity> saved = WriteFileAtomically(typed, StudyJson(now, StampNow()));
    if (!saved) {
        host_.tell(SaveProblemMessage(typed, saved.problem()));
        return false;
    }
    const bool firstFile = path_.empty();
    const bool sameFile = path == path_;
    panels_.keepDate();
    becomes(path, now, *saved);
    if (!sameFile) holdMark(markFor(path));
    host_.showTitle();
    say(SavedSentence(typed, firstFile));
    return true;
}

bool StudyDocument::ownFileChanged() const {
    if (path_.empty() || !identity_) return false;
    // A file gone since is written anew: nothing of another program's is lost.
    const std::optional<FileIdentity> now = IdentityOf(path_);
    return now && *now != *identity_;
}

bool StudyDocument::isOwnFile(const std::string& path) const {
    std::error_code ignored;
    return !path_.empty() && std::filesystem::equivalent(path, path_, ignored);
}

std::string StudyDocument::startName(FileDialog dialog) const {
    if (dialog == FileDialog::Open) return {};
    // The file by its whole path: the dialog opens in its folder, whatever folder the program
    // runs in.
    std::string stem = path_;
    if (dialog == FileDialog::Save && !stem.empty()) return stem;
    if (stem.empty())
        stem = NewFileStem(panels_.sheet().text({PanelField::Project, 0}));
    else if (EndsWith(stem, FileEnding(FileDialog::Save)))
        stem.resize(stem.size() - FileEnding(FileDialog::Save).size());
    return stem + std::string(FileEnding(dialog));
}

void StudyDocument::open() {
    const std::string path = host_.chooseFile(FileDialog::Open, startName(FileDialog::Open));
    if (!path.empty()) openFrom(path);
}

bool StudyDocument::openFrom(const std::string& typed) {
    // Read and told as typed; the study keeps the file by its whole path.
    const std::string path = WholePath(typed);
    const Result<StoredStudy> read = LoadStudyFile(typed);
    if (!read) {
        host_.tell(OpenProblemMessage(typed, read.problem()));
        return false;
    }
    // The study this run has open is no other run's; any other file's mark is taken before
    // the study shown may go, so that another run's is asked about first.
    std::optional<HeldLock> mark;
    if (recovery_ && path != path_) {
        HeldLock::Attempt attempt = MarkOpen(recovery_->folder(), path);
        if (attempt.heldElsewhere && !host_.askOpenAnyway(OpenElsewhereQuestion(path)))
            return false;
        mark = std::move(attempt.lock);
    }
    if (!mayLetGo()) return false;
    const bool sameFile = path == path_;
    giveWindows(read->study);
    // A file with no date of calculation is dated as it opens; that is no change of it.
    Study opened = read->study;
    opened.calculated = panels_.sheet().calculatedOn();
    becomes(path, std::move(opened), read->identity);
    if (!sameFile) holdMark(std::move(mark));
    // Hidden files that saves of it left when killed part way are of no use to anyone.
    RemoveStaleTemporaries(typed);
    host_.showStudy();
    // Said once the study's results have settled, with the points that fail or are over 3 %.
    panels_.sayWhenSettled(OpenedSentence(path, panels_.sheet()));
    return true;
}

void StudyDocument::exportAs(FileDialog dialog) {
    if (!recordAllowed()) return;
    if (const std::string question = UnnamedRecordQuestion(panels_.sheet());
        !question.empty() && !host_.askToExportUnnamed(question))
        return;
    std::string path = host_.chooseFile(dialog, startName(dialog));
    if (path.empty()) return;
    path = WithEnding(std::move(path), dialog);
    if (SomethingThere(path) && !host_.askReplace(ReplaceQuestion(path))) return;
    writeRecord(path);
}

bool StudyDocument::exportTo(const std::string& path) {
    return recordAllowed() && writeRecord(path);
}

bool StudyDocument::writeRecord(const std::string& path) {
    const Result<std::string> bytes =
        RecordBytes(path, panels_.sheet(), panels_.sheet().calculatedOn());
    const Result<FileIdentity> written =
        bytes ? WriteFileAtomically(path, *bytes) : Result<FileIdentity>(Problem{bytes.problem()});
    if (!written) {
        host_.tell(ExportProblemMessage(path, written.problem()));
        return false;
    }
    say(ExportedSentence(path));
    return true;
}

bool StudyDocument::recordAllowed() {
    const Result<void> allowed = panels_.sheet().mayMakeRecord();
    if (!allowed) host_.tell(allowed.problem());
    return allowed.ok();
}

void StudyDocument::makeRecord(PanelField button,
                               const std::function<bool(const PanelsRecord&)>& make) {
    if (!recordAllowed() || !make(RecordOf(panels_.sheet(), panels_.sheet().calculatedOn())))
        return;
    host_.announce(panels_.sayRecordMade(button == PanelField::Print));
}

bool StudyDocument::mayLetGo() {
    if (!changed()) return true;
    switch (host_.askUnsaved()) {
        case UnsavedAnswer::Discard:
            return true;
        case UnsavedAnswer::Save:
            return save();
        default:
            return false;
    }
}

bool StudyDocument::mayEnd() {
    if (!mayLetGo()) return false;
    ended();
    return true;
}

void StudyDocument::becomes(const std::string& path, std::optional<Study> fromFile,
                            std::optional<FileIdentity> identity) {
    path_ = path;
    identity_ = identity;
    restoredUnsaved_ = !fromFile;
    taken_ = false;
    baseline_ = std::move(fromFile);
    comparedAt_.reset();
    keeping_ = true;
    settled();
}

void StudyDocument::giveWindows(const Study& study) {
    panels_.put(study);
}

void StudyDocument::say(std::string sentence) {
    host_.announce(panels_.say(std::move(sentence)));
}

void StudyDocument::holdMark(std::optional<HeldLock> mark) {
    if (mark_) std::move(*mark_).remove();
    mark_ = std::move(mark);
}

std::optional<HeldLock> StudyDocument::markFor(const std::string& path) const {
    if (!recovery_ || path.empty()) return std::nullopt;
    return MarkOpen(recovery_->folder(), path).lock;
}

void StudyDocument::settled() {
    if (!keeping_ || !recovery_) return;
    if (!changed()) {
        if (kept_) recovery_->forget();
        kept_.reset();
        return;
    }
    // Every settled tick asks; the study is read again only once the sheet has changed.
    const std::uint64_t revision = panels_.sheet().revision();
    if ((kept_ && keptAt_ == revision) || failedAt_ == revision) return;
    const Study now = current();
    if (kept_ && *kept_ == now) {
        keptAt_ = revision;
        return;
    }
    // A copy that cannot be written (a full disk, a folder that cannot be written) is tried
    // again at the next change of the study, not at every tick; the study in the windows is
    // unharmed. The user is told once that a crash would now lose the changes, and again only
    // after a copy was kept since.
    const Done kept = recovery_->keep(now, StampNow(path_));
    if (!kept) {
        failedAt_ = revision;
        if (!offTold_) {
            offTold_ = true;
            host_.tell(RecoveryOffMessage(recovery_->folder(), kept.problem()));
        }
        return;
    }
    kept_ = now;
    keptAt_ = revision;
    failedAt_.reset();
    offTold_ = false;
}

void StudyDocument::ended() {
    keeping_ = false;
    if (recovery_) recovery_->forget();
    kept_.reset();
}

void StudyDocument::offerRecovery() {
    if (!recovery_) return;
    for (LeftCopy& copy : recovery_->left()) {
        if (!copy.read) {
            host_.tell(RecoveryProblem(copy.read.problem(), copy.path));
            continue;
        }
        const StoredStudy& stored = copy.read.value();
        if (!host_.askRestore(RecoveryQuestion(stored.stamp.origin, stored.stamp.saved))) {
            RecoveryCopy::discard(std::move(copy));
            continue;
        }
        const Study study = stored.study;
        // A copy kept by an older run may name its file as typed; the study keeps it whole.
        const std::string origin = WholePath(stored.stamp.origin);
        recovery_->restore(std::move(copy));
        host_.openWindow();
        giveWindows(study);
        becomes(origin, std::nullopt, std::nullopt);
        holdMark(markFor(origin));
        host_.showStudy();
        say(RestoredSentence(panels_.sheet(), origin));
        // The window holds one study: the copies after this one are left for a later start.
        return;
    }
}

}  // namespace tarvik
