// Blanks round a text that a user or a caption leaves there and that carry no meaning.
#pragma once

#include <string_view>

namespace tarvik {

// `s` without the characters of `blanks` at either end.
constexpr std::string_view TrimmedOf(std::string_view s, std::string_view blanks = " ") {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace tarvik
