// The recovery copies: each run's study as it stood, kept in the user's state folder while its
// window holds changes not saved, so that a crash or a power cut loses little. Every run keeps
// a copy of its own, "recovery-XXXXXX.tarvik", beside a lock file of the same name that the run
// holds while it lives ("recovery-XXXXXX.lock", see HeldLock): a copy whose lock can be taken
// was left by a run that has ended, and only such a copy is offered back at a start. A run
// removes only its own copy, and the copies it was offered and discarded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "study/held_lock.h"
#include "study/study_file.h"

namespace tarvik {

// Where the recovery copies are kept: "$XDG_STATE_HOME/tarvik" when that is an absolute path,
// else "$HOME/.local/state/tarvik" when HOME is one; "" when neither is (no copy is kept). Takes
// the variables' values (nullptr when unset) so that a test can give any.
[[nodiscard]] std::string RecoveryFolder(const char* xdgStateHome, const char* home);

// A copy a run that has ended left behind, held by the run that found it (so that no other run
// offers it meanwhile) until it is restored, discarded or let be.
struct LeftCopy {
    std::string path;
    Result<StoredStudy> read;  // what it holds, or why it cannot be read
    HeldLock lock;
};

class RecoveryCopy {
  public:
    explicit RecoveryCopy(std::string folder);
    // The run's lock goes (its file removed); its copy, if one is kept, stays to be offered, as
    // when the run is killed.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Writes the study as this run's copy, the folder made (private to the user) when it is
    // not there, the run's lock taken the first time; the old copy stays whole until the new one
    // replaces it. Done when kept, else why not.
    Done keep(const Study& study, const StudyStamp& stamp);
    // Removes this run's copy, if it keeps one; the others' stay.
    void forget();
    // This run's copy ("" before the first is kept).
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

    // The copies in the folder whose runs have ended, newest first, each held until it is
    // given back to restore() or discard() or let go. Lock files whose run ended without a copy
    // are removed on the way.
    [[nodiscard]] std::vector<LeftCopy> left() const;
    // The copy becomes this run's own, kept (and later removed) as the ones this run writes;
    // the run's own copy until then, if any, is removed.
    void restore(LeftCopy copy);
    // Removes a copy found left, and its lock.
    static void discard(LeftCopy copy);

  private:
    std::string folder_;
    std::optional<HeldLock> lock_;  // this run's, taken with the first copy
    std::string path_;
};

}  // namespace tarvik
