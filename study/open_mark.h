// A study file marked open in a run: a lock file in the state folder ("open-<key>.lock", the key
// worked from the file's whole path with its links followed), held while the run has that
// study open, so that a second run opening it can say it is open already.
#pragma once

#include <string>

#include "study/held_lock.h"

namespace tarvik {

// Takes the mark of the study file at `wholePath` in `stateFolder` (made when missing): the lock,
// or whether another run (or another document of this one) holds it.
[[nodiscard]] HeldLock::Attempt MarkOpen(const std::string& stateFolder,
                                         const std::string& wholePath);

}  // namespace tarvik
