#include "logic/typed_choice.h"

#include <algorithm>

namespace tarvik {

namespace {
constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "600" of "600 kcmil"; the whole text of an item without a unit.
constexpr std::string_view NumberOf(std::string_view item) {
    return item.substr(0, item.find(' '));
}
}  // namespace

std::optional<std::size_t> TypedChoice(std::span<const std::string_view> items,
                                       std::string_view typed) {
    if (typed.empty()) return std::nullopt;
    std::optional<std::size_t> begun;  // the one word item `typed` begins, if only one
    std::size_t begunCount = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        if (SameLetters(item, typed)) return i;
        if (item.empty()) continue;
        if (IsDigit(item.front())) {
            if (SameLetters(NumberOf(item), typed)) return i;
        } else if (typed.size() < item.size() && SameLetters(item.substr(0, typed.size()), typed)) {
            begun = i;
            ++begunCount;
        }
    }
    return begunCount == 1 ? begun : std::nullopt;
}

std::size_t TypedBurst::add(std::span<const std::string_view> items, std::string_view chars,
                            std::size_t shown) {
    if (typed_.empty()) before_ = shown;
    typed_ += chars;
    return TypedChoice(items, typed_).value_or(before_);
}

}  // namespace tarvik
