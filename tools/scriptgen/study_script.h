// A random study made through the windows as a user makes one: the main window's transformer
// typed and stepped, the panels window opened, points added and fed, every input of the panels
// window's tables given a text or an item now and then, awkward ones included. The script
// ends by saving the study and dumping the panels window, for a check that opening the file
// gives the same window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// The script for `seed` (the same seed, the same script), saving the study to `file`.
[[nodiscard]] std::string StudyScript(std::uint32_t seed, std::string_view file);

}  // namespace tarvik
