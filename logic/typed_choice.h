// Choosing an item of a closed list box by typing, with no toolkit: what a burst of typed
// characters chooses. A size or a rating is chosen only when the whole of it is typed, so a
// typed number can never land on a larger one that merely starts with the same digits ("6"
// chooses "6 AWG", never "600 kcmil"; "60" chooses nothing). Items that are words are chosen
// by a beginning that no other item shares.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// The item `typed` chooses among `items`, nullopt for none (the box keeps its choice). Case
// does not matter. An item is chosen when `typed` is its whole text ("6 AWG") or, for an item
// that starts with a digit, its number before the unit ("6", "1/0", "600"). An item that
// starts with a letter is also chosen by a beginning of its text that starts no other item
// ("c" for "Copper" beside "Aluminum"). A beginning of a number ("1/", "60") chooses nothing.
std::optional<std::size_t> TypedChoice(std::span<const std::string_view> items,
                                       std::string_view typed);

// A key that types into a list's search: a printing character. Others (Backspace, Return,
// Escape) mean what they mean to the box, or nothing.
constexpr bool TypesIntoList(char32_t ch) {
    return ch >= U' ' && ch != 0x7F;
}

// The characters typed into one list box in one burst. The binding ends the burst when the
// keyboard has rested longer than the toolkit's keyboard input interval, and at every new
// burst the search starts again from nothing.
class TypedBurst {
  public:
    // Adds `chars` to the burst and returns the item the box shows: the one the burst so far
    // chooses or, while it chooses none, the one `shown` was as the burst began. So "1" shows
    // "1 AWG" on the way to "1/0", but "1/" on its own keeps what the box had.
    std::size_t add(std::span<const std::string_view> items, std::string_view chars,
                    std::size_t shown);
    void end() { typed_.clear(); }
    bool underway() const { return !typed_.empty(); }

  private:
    std::string typed_;
    std::size_t before_ = 0;  // the item shown as the burst began
};

}  // namespace tarvik
