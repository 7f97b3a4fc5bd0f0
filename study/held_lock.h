// A lock file held with flock(2) on a descriptor kept open while its holder lives. The kernel
// lets go of it when the process ends, however it ends (a crash, a kill, a power cut ends the
// whole machine's), so a lock that can be taken belongs to no run that is still going. Each
// open of the file is a holder of its own: two objects of one process exclude each other as two
// processes do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvik {

class HeldLock {
  public:
    // What an attempt to take a lock came to: the lock, else whether another holder has it
    // (false: the file could not be made or opened, as in a folder that cannot be written).
    struct Attempt;

    // Takes the lock of the file at `path`, made (private to the user) when missing, without
    // waiting.
    [[nodiscard]] static Attempt take(const std::string& path);
    // Takes the lock of a file made under a name no other has: `folder`/`prefix`XXXXXX.lock.
    // nullopt when the folder cannot be written.
    [[nodiscard]] static std::optional<HeldLock> takeNew(const std::string& folder,
                                                         std::string_view prefix);

    HeldLock(HeldLock&& other) noexcept;
    HeldLock& operator=(HeldLock&& other) noexcept;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    // Lets go of the lock; the file stays, for the next holder to take.
    ~HeldLock();

    // Removes the file, still held so that no one takes it meanwhile, and lets go.
    void remove() &&;
    const std::string& path() const { return path_; }

  private:
    HeldLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // Takes the lock of `fd`, open on `path`, when no one holds it and the path still names
    // that file (a holder may have removed it between the open and the lock).
    static bool lockIfStillThere(int fd, const std::string& path);

    int fd_ = -1;
    std::string path_;
};

struct HeldLock::Attempt {
    std::optional<HeldLock> lock;
    bool heldElsewhere = false;
};

}  // namespace tarvik
