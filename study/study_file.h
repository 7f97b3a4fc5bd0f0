// Study files on disk (POSIX): reading one with the checks a user can act on before its text is
// looked at, and writing any file whole or not at all, so that a failed save never leaves half a
// file where the old one was. The problems are fragments in the user's words; the two messages
// put them in a sentence for a message box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "study/study_json.h"

namespace tarvik {

// No study comes near this; a larger file is refused before it is read.
inline constexpr std::uintmax_t kMaxStudyBytes = 1 << 20;

// What tells one version of a file from the next without reading it: the file itself (its
// device and inode: a file put in its place by a rename is another one), its size and when it
// was last written, to the nanosecond. A program that writes the file in place changes the
// last two; one that saves as this program does, the first two.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at `path` now, a link followed; nullopt when nothing is there.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path);

// A study as a file holds it: the study, what the file says of itself, and the file as it was
// when it was read.
struct StoredStudy {
    Study study;
    StudyStamp stamp;
    FileIdentity identity;
};

// The study in the file at `path`, or why there is none: "it is a folder", "there is no such
// file", "you have no permission to read it", "it is too large to be a study (100 MB)", or what
// ReadStudyJson found.
Result<StoredStudy> LoadStudyFile(const std::string& path);

// Writes `bytes` as the file at `path`: into a new hidden file beside it, locked while it is
// written, flushed to the disk, then put in its place in one step. Until then the old file
// stays whole; on a failure it is untouched and nothing is left behind. The file keeps the old
// one's permissions, else those the umask gives; a file that no one may write ("it is
// read-only") is not replaced. A link is followed: the file it points to is replaced. First the
// hidden files that earlier writes of `path` left when killed are removed
// (RemoveStaleTemporaries). The written file's identity, else why not ("the disk is full", "you
// have no permission to write in /some/folder", "a folder of that name is there", "the folder
// /x does not exist", "it is read-only").
Result<FileIdentity> WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the hidden files that writes of `path` left behind when they were killed part way:
// those whose lock no writer holds any more. A write under way holds its lock, and its file is
// kept; so are files of other users and anything that is not a plain file.
void RemoveStaleTemporaries(const std::string& path);

// StudyJson written with WriteFileAtomically.
Done SaveStudyFile(const std::string& path, const Study& study, const StudyStamp& stamp);

// The file's name without its folder, as a message or a title names it.
[[nodiscard]] std::string BaseName(const std::string& path);

// `Cannot open "recovery.tarvik": it is cut short.`: the file by its name without its folder.
[[nodiscard]] std::string OpenProblemMessage(const std::string& path, const std::string& problem);
// `Cannot save "plant.tarvik": the disk is full.`
[[nodiscard]] std::string SaveProblemMessage(const std::string& path, const std::string& problem);

}  // namespace tarvik
