#include "study/held_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarvik {

namespace {
// A holder that removes the file between another's open and lock makes that one try again;
// a few tries are plenty, since each removal needs a holder to end.
constexpr int kTries = 4;
}  // namespace

bool HeldLock::lockIfStillThere(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

HeldLock::Attempt HeldLock::take(const std::string& path) {
    for (int i = 0; i < kTries; ++i) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return {};
        if (lockIfStillThere(fd, path)) return {.lock = HeldLock(fd, path)};
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (held) return {.lock = std::nullopt, .heldElsewhere = true};
    }
    return {};
}

std::optional<HeldLock> HeldLock::takeNew(const std::string& folder, std::string_view prefix) {
    constexpr std::string_view kEnding = ".lock";
    for (int i = 0; i < kTries; ++i) {
        std::string path = folder + "/" + std::string(prefix) + "XXXXXX" + std::string(kEnding);
        const int fd = ::mkostemps(path.data(), static_cast<int>(kEnding.size()), O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        if (lockIfStillThere(fd, path)) return HeldLock(fd, path);
        ::close(fd);
    }
    return std::nullopt;
}

HeldLock::HeldLock(HeldLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

HeldLock::~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
}

void HeldLock::remove() && {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(std::exchange(fd_, -1));
}

}  // namespace tarvik
