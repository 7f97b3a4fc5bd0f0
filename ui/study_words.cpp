#include "ui/study_words.h"

#include <filesystem>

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

std::string SavedSentence(const std::string& path, bool withFolder) {
    return "Saved " + BaseName(path) + (withFolder ? " in " + FolderWords(path) : std::string());
}

std::string ReplaceQuestion(const std::string& path) {
    return "\"" + BaseName(path) + "\" is already in " + FolderWords(path) + ". Replace it?";
}

std::string ChangedQuestion(const std::string& path) {
    return "\"" + BaseName(path) +
           "\" was changed by another program since Tarvik opened or saved it. Overwrite those "
           "changes with this study, or save this study under another name?";
}

std::string FolderWords(const std::string& path) {
    std::error_code ignored;
    std::filesystem::path folder =
        std::filesystem::absolute(path, ignored).lexically_normal().parent_path();
    std::string words = folder.string();
    while (words.size() > 1 && words.back() == '/') words.pop_back();
    return words.empty() ? std::string("/") : words;
}

std::string NewFileStem(const std::string& project) {
    // No folder separator, no control character; no leading dot (a hidden file) or blank.
    std::string stem;
    for (const char c : project) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/')
            stem += " - ";
        else if (byte < 0x20 || byte == 0x7f)
            stem += ' ';
        else
            stem += c;
    }
    const std::size_t first = stem.find_first_not_of(" .");
    stem = first == std::string::npos ? std::string() : stem.substr(first);
    // Within a name's 255 bytes with its ending and a saving file's, cut at a whole character.
    constexpr std::size_t kMostBytes = 120;
    if (stem.size() > kMostBytes) {
        std::size_t cut = kMostBytes;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    return stem.empty() ? std::string("study") : stem;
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
