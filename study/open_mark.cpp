#include "study/open_mark.h"

#include <cstdint>
#include <filesystem>

#include "study/state_folder.h"

namespace tarvik {

namespace {
// 64-bit FNV-1a: the same key for the same path in every run and every build, which a
// standard library's hash does not promise.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return text;
}
}  // namespace

HeldLock::Attempt MarkOpen(const std::string& stateFolder, const std::string& wholePath) {
    if (stateFolder.empty() || wholePath.empty() || !MakeStateFolder(stateFolder)) return {};
    // One file by two names (a link, a folder's link) is one study.
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::weakly_canonical(wholePath, failed);
    const std::string key = failed ? wholePath : real.string();
    return HeldLock::take(stateFolder + "/open-" + Hex(Fnv1a(key)) + ".lock");
}

}  // namespace tarvik
