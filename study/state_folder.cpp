#include "study/state_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace tarvik {

Done MakeStateFolder(const std::string& folder) {
    if (folder.empty())
        return Problem{"there is no folder for it (neither XDG_STATE_HOME nor HOME is set)"};
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            if (errno == EACCES || errno == EPERM || errno == EROFS)
                return Problem{"you have no permission to make it"};
            if (errno == ENOSPC || errno == EDQUOT) return Problem{"the disk is full"};
            return Problem{"it cannot be made"};
        }
        if (slash == std::string::npos) return Done();
    }
}

std::string WholePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    return failed ? path : whole.lexically_normal().string();
}

}  // namespace tarvik
