// The local time now, written with a strftime format: the date a record carries, the time a
// study is saved at.
#pragma once

#include <ctime>
#include <string>

namespace tarvik {

inline std::string LocalNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace tarvik
