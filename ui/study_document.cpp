#include "ui/study_document.h"

#include <string_view>
#include <utility>

#include "logic/panels_sheet.h"
#include "logic/version.h"
#include "report/panels_csv.h"
#include "report/panels_pdf.h"
#include "study/recovery_copy.h"
#include "study/study_file.h"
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

// The record of `sheet` as the file `path` names by its ending: a PDF or a CSV.
Result<std::string> RecordBytes(const std::string& path, const PanelsSheet& sheet,
                                const std::string& date) {
    if (EndsWith(path, ".pdf")) return PanelsPdf(sheet, date, kPanelsCaption);
    if (EndsWith(path, ".csv")) return PanelsCsv(sheet);
    return Problem{"its name must end in .pdf or .csv"};
}
}  // namespace

StudyDocument::StudyDocument(PanelsState& panels, DocumentHost& host)
    : panels_(panels), host_(host) {}

void StudyDocument::begin() {
    // A new study the user has not touched starts from the main window's transformer each
    // time the window opens; after that only the user changes it.
    if (path_.empty() && !restoredUnsaved_ && !changed()) {
        // Opened again, the figures the window showed before may change with the main
        // window's transformer: they are said once they settle, as after an input.
        panels_.takeFromMain(begun_);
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
    return path_.empty() ? saveAs() : saveTo(path_);
}

bool StudyDocument::saveAs() {
    const std::string path = host_.chooseFile(FileDialog::Save);
    return !path.empty() && saveTo(path);
}

bool StudyDocument::saveTo(const std::string& path) {
    const Study now = current();
    if (const Done saved = SaveStudyFile(path, now, StampNow()); !saved) {
        host_.tell(SaveProblemMessage(path, saved.problem()));
        return false;
    }
    becomes(path, now);
    host_.showTitle();
    say(SavedSentence(path));
    return true;
}

void StudyDocument::open() {
    const std::string path = host_.chooseFile(FileDialog::Open);
    if (!path.empty()) openFrom(path);
}

bool StudyDocument::openFrom(const std::string& path) {
    const Result<StoredStudy> read = LoadStudyFile(path);
    if (!read) {
        host_.tell(OpenProblemMessage(path, read.problem()));
        return false;
    }
    if (!mayLetGo()) return false;
    giveWindows(read->study);
    becomes(path, read->study);
    host_.showStudy();
    // Said once the study's results have settled, with the points that fail or are over 3 %.
    panels_.sayWhenSettled(OpenedSentence(path, panels_.sheet()));
    return true;
}

void StudyDocument::exportAs(FileDialog dialog) {
    if (!recordAllowed()) return;
    const std::string path = host_.chooseFile(dialog);
    if (!path.empty()) writeRecord(path);
}

bool StudyDocument::exportTo(const std::string& path) {
    return recordAllowed() && writeRecord(path);
}

bool StudyDocument::writeRecord(const std::string& path) {
    const Result<std::string> bytes = RecordBytes(path, panels_.sheet(), PanelsState::TodayIso());
    const Done written = bytes ? WriteFileAtomically(path, *bytes) : Done(Problem{bytes.problem()});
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
    if (!recordAllowed() || !make(RecordOf(panels_.sheet(), PanelsState::TodayIso()))) return;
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

void StudyDocument::becomes(const std::string& path, std::optional<Study> fromFile) {
    path_ = path;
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

void StudyDocument::settled() {
    if (!keeping_ || recoveryFolder_.empty()) return;
    RecoveryCopy copy(recoveryFolder_);
    if (!changed()) {
        if (kept_) copy.forget();
        kept_.reset();
        return;
    }
    // Every settled tick asks; the study is read again only once the sheet has changed.
    const std::uint64_t revision = panels_.sheet().revision();
    if (kept_ && keptAt_ == revision) return;
    const Study now = current();
    if (kept_ && *kept_ == now) {
        keptAt_ = revision;
        return;
    }
    // A copy that cannot be written is tried again at the next settled change; the study in
    // the windows is unharmed.
    if (copy.keep(now, StampNow(path_))) {
        kept_ = now;
        keptAt_ = revision;
    }
}

void StudyDocument::ended() {
    keeping_ = false;
    if (recoveryFolder_.empty()) return;
    RecoveryCopy(recoveryFolder_).forget();
    kept_.reset();
}

void StudyDocument::offerRecovery() {
    if (recoveryFolder_.empty()) return;
    const std::optional<Result<StoredStudy>> found = RecoveryCopy(recoveryFolder_).found();
    if (!found) return;
    if (!*found) {
        host_.tell(RecoveryProblem(found->problem()));
        ended();
        return;
    }
    const StoredStudy& copy = found->value();
    if (!host_.askRestore(RecoveryQuestion(copy.stamp.origin, copy.stamp.saved))) {
        ended();
        return;
    }
    host_.openWindow();
    giveWindows(copy.study);
    becomes(copy.stamp.origin, std::nullopt);
    host_.showStudy();
    say(RestoredSentence(panels_.sheet()));
}

}  // namespace tarvik
