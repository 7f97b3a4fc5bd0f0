#include "study/recovery_copy.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string_view>
#include <utility>

#include "study/state_folder.h"
#include "study/study_file.h"

namespace tarvik {

namespace {

// A copy is "recovery*.tarvik" and its lock the same name ending in ".lock"; the copy that
// runs before these locks kept, "recovery.tarvik", has none and counts as left.
constexpr std::string_view kPrefix = "recovery";
constexpr std::string_view kCopyEnding = ".tarvik";
constexpr std::string_view kLockEnding = ".lock";

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// `path` without the slashes at its end ("/" stays "").
std::string WithoutEndSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// `name` without `ending`, when it starts with the copies' prefix and ends so; else "".
std::string StemOf(std::string_view name, std::string_view ending) {
    if (!name.starts_with(kPrefix) || !name.ends_with(ending)) return {};
    return std::string(name.substr(0, name.size() - ending.size()));
}

// The names in `folder`, none when it cannot be read.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

std::time_t ChangedAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

}  // namespace

std::string RecoveryFolder(const char* xdgStateHome, const char* home) {
    if (Absolute(xdgStateHome)) return WithoutEndSlashes(xdgStateHome) + "/tarvik";
    if (Absolute(home)) return WithoutEndSlashes(home) + "/.local/state/tarvik";
    return "";
}

RecoveryCopy::RecoveryCopy(std::string folder) : folder_(std::move(folder)) {}

RecoveryCopy::~RecoveryCopy() {
    if (lock_) std::move(*lock_).remove();
}

Done RecoveryCopy::keep(const Study& study, const StudyStamp& stamp) {
    if (Done made = MakeStateFolder(folder_); !made) return made;
    if (!lock_) {
        lock_ = HeldLock::takeNew(folder_, std::string(kPrefix) + "-");
        if (!lock_) return Problem{"you have no permission to write in it"};
        const std::string& lock = lock_->path();
        path_ = lock.substr(0, lock.size() - kLockEnding.size()) + std::string(kCopyEnding);
    }
    return SaveStudyFile(path_, study, stamp);
}

void RecoveryCopy::forget() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

std::vector<LeftCopy> RecoveryCopy::left() const {
    std::vector<LeftCopy> found;
    if (folder_.empty()) return found;
    const std::vector<std::string> names = NamesIn(folder_);
    const auto named = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const std::string& name : names) {
        if (const std::string stem = StemOf(name, kLockEnding);
            !stem.empty() && !named(stem + std::string(kCopyEnding))) {
            // A run that ended with no copy left its lock only: gone, unless the run is still
            // going (it takes its lock before it writes its first copy).
            HeldLock::Attempt stale = HeldLock::take(folder_ + "/" + name);
            if (stale.lock) std::move(*stale.lock).remove();
            continue;
        }
        const std::string stem = StemOf(name, kCopyEnding);
        if (stem.empty()) continue;
        const std::string path = folder_ + "/" + name;
        if (path == path_) continue;
        HeldLock::Attempt lock = HeldLock::take(folder_ + "/" + stem + std::string(kLockEnding));
        if (!lock.lock) continue;  // its run is still going, or nothing can be told of it
        found.push_back({.path = path, .read = LoadStudyFile(path), .lock = std::move(*lock.lock)});
    }
    std::stable_sort(found.begin(), found.end(), [](const LeftCopy& a, const LeftCopy& b) {
        return ChangedAt(a.path) > ChangedAt(b.path);
    });
    return found;
}

void RecoveryCopy::restore(LeftCopy copy) {
    forget();
    if (lock_) std::move(*lock_).remove();
    lock_ = std::move(copy.lock);
    path_ = std::move(copy.path);
}

void RecoveryCopy::discard(LeftCopy copy) {
    ::unlink(copy.path.c_str());
    std::move(copy.lock).remove();
}

}  // namespace tarvik
