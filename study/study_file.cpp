#include "study/study_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace tarvik {

namespace {

// A file descriptor closed when it goes out of scope (unless closed before, to check the close).
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes it now; false when the close reports an error (a write the kernel could not finish).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The temporary file of a write, removed unless it was put in place.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

  private:
    std::string path_;
};

// "input/output error": the system's words, to follow "could not".
std::string SystemWords(int error) {
    std::string words = std::generic_category().message(error);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

// "100 MB", "1.5 GB".
std::string SizeWords(std::uintmax_t bytes) {
    constexpr double kMB = 1024.0 * 1024.0;
    const bool gb = static_cast<double>(bytes) >= 1024 * kMB;
    const double amount = static_cast<double>(bytes) / (gb ? 1024 * kMB : kMB);
    char text[32];
    std::snprintf(text, sizeof text, amount < 10 ? "%.1f %s" : "%.0f %s", amount, gb ? "GB" : "MB");
    return text;
}

std::string ReadProblem(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "there is no such file";
        case EACCES:
        case EPERM:
            return "you have no permission to read it";
        case EISDIR:
            return "it is a folder";
        default:
            return "it could not be read (" + SystemWords(error) + ")";
    }
}

// Why a file could not be written in `folder`.
std::string WriteProblem(int error, const std::string& folder) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "you have no permission to write in " + folder;
        case EROFS:
            return "the folder " + folder + " is on a disk that cannot be written to";
        case ENOENT:
        case ENOTDIR:
            return "the folder " + folder + " does not exist";
        case EISDIR:
            return "a folder of that name is there";
        default:
            return "it could not be written (" + SystemWords(error) + ")";
    }
}

// The permission bits the umask leaves of 0666, read without changing the umask where the
// system tells it (Linux 4.7 on), else by setting it and back.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

FileIdentity IdentityFrom(const struct stat& info) {
    return {.device = static_cast<std::uint64_t>(info.st_dev),
            .inode = static_cast<std::uint64_t>(info.st_ino),
            .size = static_cast<std::int64_t>(info.st_size),
            .modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec),
            .modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file a write of `path` replaces: through a link to the file it points to, so that the
// link stays.
std::filesystem::path WriteTarget(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path resolved = std::filesystem::canonical(path, ignored);
    return resolved.empty() ? std::filesystem::path(path) : resolved;
}

std::string FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path parent = target.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The hidden files of writes of `target` are named this and six letters or digits: the name
// is cut so that the whole stays within a name's 255 bytes.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string().substr(0, 200) + ".saving-";
}
constexpr std::size_t kTemporaryLetters = 6;  // the XXXXXX of mkstemp

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

void RemoveStaleIn(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        Fd fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_uid != ::geteuid())
            continue;
        // A writer holds its lock from the file's first moment it is known to be its own until
        // it is put in place; a lock that can be taken is one no writer holds any more.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat named {};
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named))
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Makes the hidden file a write fills, at `path` (the mkstemp template, filled in), locked
// for the write: its descriptor, or -1 with `error` set. A run removing stale files may find
// the new file before its lock is taken and remove it; the write then sees that the name is
// no longer its file's and makes another. On a disk without locks the file is written
// unlocked (and never taken for stale: no lock can be taken on it either).
int MakeLockedTemporary(const std::string& folder, const std::string& prefix, std::string& path,
                        int& error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        path = folder + "/" + prefix + std::string(kTemporaryLetters, 'X');
        Fd fd(::mkstemp(path.data()));
        if (fd.get() < 0) {
            error = errno;
            return -1;
        }
        int locked = 0;
        while ((locked = ::flock(fd.get(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) return fd.release();
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd.get(), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            SameFile(opened, named))
            return fd.release();
    }
    error = EAGAIN;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string BaseName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

Result<StoredStudy> LoadStudyFile(const std::string& path) {
    // Not blocking: a named pipe would wait for a writer before the checks below refuse it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) return Problem{ReadProblem(errno)};
    if (S_ISDIR(info.st_mode)) return Problem{"it is a folder"};
    if (!S_ISREG(info.st_mode)) return Problem{"it is not a file"};
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxStudyBytes)
        return Problem{"it is too large to be a study (" +
                       SizeWords(static_cast<std::uintmax_t>(info.st_size)) + ")"};
    // One byte more than a study may have tells a file that grew since.
    std::string bytes(kMaxStudyBytes + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return Problem{ReadProblem(errno)};
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > kMaxStudyBytes)
        return Problem{"it is too large to be a study (over " + SizeWords(kMaxStudyBytes) + ")"};
    bytes.resize(got);
    StudyRead read = ReadStudyJson(bytes);
    if (!read.study) return Problem{std::move(read.problem)};
    return StoredStudy{.study = std::move(*read.study),
                       .stamp = std::move(read.stamp),
                       .identity = IdentityFrom(info)};
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return IdentityFrom(info);
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target = WriteTarget(path);
    if (target.has_filename()) RemoveStaleIn(FolderOf(target), TemporaryPrefix(target));
}

Result<FileIdentity> WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target = WriteTarget(path);
    if (!target.has_filename()) return Problem{"there is no file name"};
    const std::string folder = FolderOf(target);
    std::error_code ignored;
    const std::string shownFolder =
        target.parent_path().empty() ? std::filesystem::current_path(ignored).string() : folder;

    mode_t mode = 0;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Problem{"a folder of that name is there"};
        // The rename below would replace a file its owner made read-only as readily as any
        // other: such a file is refused instead, root's too when no one may write it.
        int refused = 0;
        if ((info.st_mode & 0222) == 0)
            refused = EACCES;
        else if (::access(target.c_str(), W_OK) != 0)
            refused = errno;
        if (refused == EROFS) return Problem{WriteProblem(EROFS, shownFolder)};
        if (refused != 0) return Problem{"it is read-only"};
        mode = info.st_mode & 07777;
    } else {
        mode = NewFileMode();
    }

    const std::string prefix = TemporaryPrefix(target);
    RemoveStaleIn(folder, prefix);
    std::string temporaryPath;
    int error = 0;
    Fd fd(MakeLockedTemporary(folder, prefix, temporaryPath, error));
    if (fd.get() < 0) return Problem{WriteProblem(error, shownFolder)};
    // The lock stays with this second descriptor while the written one is closed (a close can
    // report a write the kernel could not finish), until the file is in place.
    Fd lock(::dup(fd.get()));
    TemporaryFile temporary(temporaryPath);
    if (lock.get() < 0) return Problem{WriteProblem(errno, shownFolder)};
    if (!WriteAll(fd.get(), bytes, error)) return Problem{WriteProblem(error, shownFolder)};
    struct stat written {};
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 ||
        ::fstat(fd.get(), &written) != 0 || !fd.close())
        return Problem{WriteProblem(errno, shownFolder)};
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        return Problem{WriteProblem(errno, shownFolder)};
    temporary.keep();
    // The new name itself reaches the disk with the folder; a failure here loses nothing the
    // rename has not already done.
    Fd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0) ::fsync(folderFd.get());
    return IdentityFrom(written);
}

Done SaveStudyFile(const std::string& path, const Study& study, const StudyStamp& stamp) {
    const Result<FileIdentity> written = WriteFileAtomically(path, StudyJson(study, stamp));
    if (!written) return Problem{written.problem()};
    return Done();
}

std::string OpenProblemMessage(const std::string& path, const std::string& problem) {
    return "Cannot open \"" + BaseName(path) + "\": " + problem + ".";
}

std::string SaveProblemMessage(const std::string& path, const std::string& problem) {
    return "Cannot save \"" + BaseName(path) + "\": " + problem + ".";
}

}  // namespace tarvik
