#include "ui/study_words.h"

#include "logic/panels_sheet.h"
#include "study/study_file.h"

namespace tarvik {

namespace {
// "3 points", "1 point": the points the sheet has results for.
std::string PointsWords(const PanelsSheet& sheet) {
    const int points = sheet.pointsWorkedOut();
    return std::to_string(points) + (points == 1 ? " point" : " points");
}
}  // namespace

std::string SavedSentence(const std::string& path) {
    return "Saved " + BaseName(path);
}

std::string OpenedSentence(const std::string& path, const PanelsSheet& sheet) {
    return "Opened " + BaseName(path) + ", " + PointsWords(sheet);
}

std::string ExportedSentence(const std::string& path) {
    return "Exported " + BaseName(path);
}

std::string RestoredSentence(const PanelsSheet& sheet, const std::string& origin) {
    return "Restored the unsaved study, " + PointsWords(sheet) +
           (origin.empty() ? std::string(", not saved to any file yet")
                           : ", to be saved to " + origin);
}

std::string ExportProblemMessage(const std::string& path, const std::string& problem) {
    return "Cannot export \"" + BaseName(path) + "\": " + problem + ".";
}

std::string RecoveryQuestion(const std::string& origin, const std::string& saved) {
    const std::string from =
        origin.empty() ? std::string("a study not yet saved") : "\"" + origin + "\"";
    return "Tarvik stopped without closing while " + from +
           " had unsaved changes. Restore the copy kept at " + saved + "?";
}

std::string RecoveryProblem(const std::string& problem, const std::string& path) {
    return "The study kept when Tarvik last stopped cannot be read: " + problem +
           ". The copy is kept at " + path + ".";
}

std::string RecoveryOffMessage(const std::string& folder, const std::string& problem) {
    return "Crash recovery is off: no recovery copy of the study can be kept in " + folder + " (" +
           problem + "). Save the study to keep its changes.";
}

std::string OpenElsewhereQuestion(const std::string& path) {
    return "\"" + path + "\" is already open in another run of Tarvik. Open it here anyway?";
}

}  // namespace tarvik
