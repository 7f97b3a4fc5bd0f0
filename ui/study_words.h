// What is said of the study as a document: the sentences a screen reader is told once a file
// command is done, and the messages of the recovery copies, of a study open in another run and of
// an export that cannot be made.
#pragma once

#include <string>

namespace tarvik {

class PanelsSheet;

// "Saved warehouse.tarvik", "Opened warehouse.tarvik, 3 points", "Exported warehouse.pdf". A
// study's first file is said with its folder, where the user will look for it: "Saved
// warehouse.tarvik in /home/ana/jobs".
std::string SavedSentence(const std::string& path, bool withFolder = false);
std::string OpenedSentence(const std::string& path, const PanelsSheet& sheet);
std::string ExportedSentence(const std::string& path);
// What is said of a study restored from a recovery copy, with where Save will write it: "Restored
// the unsaved study, 3 points, to be saved to /home/ana/plant.tarvik", or, from `origin` "",
// "Restored the unsaved study, 3 points, not saved to any file yet".
std::string RestoredSentence(const PanelsSheet& sheet, const std::string& origin);

// The questions before a file is written over: one that is there already (`"north.tarvik" is
// already in /home/ana/jobs. Replace it?`), and the study's own file changed by another program
// since the study last read or wrote it.
std::string ReplaceQuestion(const std::string& path);
std::string ChangedQuestion(const std::string& path);

// The folder of `path` as the user finds it: absolute, without a trailing slash.
std::string FolderWords(const std::string& path);
// The name a new study's file starts with in the dialogs, its ending left out: the project's
// name made fit for a file name ("Plant 4/East" as "Plant 4 - East"), else "study".
std::string NewFileStem(const std::string& project);

// `Cannot export "warehouse.txt": its name must end in .pdf or .csv.`
std::string ExportProblemMessage(const std::string& path, const std::string& problem);

// The question a recovery copy is offered with ("... Restore the copy kept at 2026-12-15
// 10:42?"), from the file it stood for ("" for a study not yet saved) and when it was kept;
// what is said of one that cannot be read, with where it is kept; and of a state folder where
// no copy can be kept ("Crash recovery is off: ...").
std::string RecoveryQuestion(const std::string& origin, const std::string& saved);
std::string RecoveryProblem(const std::string& problem, const std::string& path);
std::string RecoveryOffMessage(const std::string& folder, const std::string& problem);

// The question before opening the study at `path` that another run has open.
std::string OpenElsewhereQuestion(const std::string& path);

}  // namespace tarvik
