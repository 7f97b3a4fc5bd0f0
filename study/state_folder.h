// The program's folder among the user's state folders, where it keeps what lives beside the
// studies (the recovery copies, the marks of studies open in a run), and a study file named by
// its whole path.
#pragma once

#include <string>

#include "core/result.h"

namespace tarvik {

// Makes `folder` and the folders above it that are missing, each readable by the user alone, as
// the state folders are meant to be. Done when it is there, else why not, of the folder as "it"
// ("you have no permission to make it", "the disk is full").
Done MakeStateFolder(const std::string& folder);

// The study file `path` by its whole path: as given when absolute, else taken from the folder
// the run is in ("shop.tarvik" in /home/ana/jobs is "/home/ana/jobs/shop.tarvik"); "." and ".."
// steps are dropped. A study belongs to that file wherever the run that saves it was started.
[[nodiscard]] std::string WholePath(const std::string& path);

}  // namespace tarvik
