#include "logic/typed_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/conductor_constants.h"
#include "logic/panels_sheet.h"

namespace tarvik {
namespace {

// The item chosen, by its text; "" for none.
std::string Chosen(std::span<const std::string_view> items, std::string_view typed) {
    const std::optional<std::size_t> i = TypedChoice(items, typed);
    return i ? std::string(items[*i]) : std::string();
}

// What a typed text chooses in the lists of the panels window and in a list of ratings whose
// numbers begin alike.
TEST(TypedChoiceTest, ATypedSizeChoosesThatSizeOrNothing) {
    constexpr std::array<std::string_view, 4> kRatings{"5 kA", "10 kA", "50 kA", "100 kA"};
    const struct {
        std::span<const std::string_view> items;
        std::string_view typed;
        std::string_view chosen;
    } cases[] = {
        // A number chooses the size that is that number, never a larger one it begins.
        {PanelsSheet::Items(PanelField::Size), "6", "6 AWG"},
        {PanelsSheet::Items(PanelField::Size), "60", ""},
        {PanelsSheet::Items(PanelField::Size), "600", "600 kcmil"},
        {PanelsSheet::Items(PanelField::Size), "1", "1 AWG"},
        {PanelsSheet::Items(PanelField::Size), "10", "10 AWG"},
        {PanelsSheet::Items(PanelField::Size), "100", ""},
        {PanelsSheet::Items(PanelField::Size), "1000", "1000 kcmil"},
        {PanelsSheet::Items(PanelField::Size), "4", "4 AWG"},
        {PanelsSheet::Items(PanelField::Size), "1/", ""},
        {PanelsSheet::Items(PanelField::Size), "1/0", "1/0 AWG"},
        {PanelsSheet::Items(PanelField::Size), "4/0", "4/0 AWG"},
        // The whole text, in any case; part of the unit is no size.
        {PanelsSheet::Items(PanelField::Size), "6 awg", "6 AWG"},
        {PanelsSheet::Items(PanelField::Size), "600 KCMIL", "600 kcmil"},
        {PanelsSheet::Items(PanelField::Size), "6 ", ""},
        {PanelsSheet::Items(PanelField::Size), "6 a", ""},
        {PanelsSheet::Items(PanelField::Size), "6 kcmil", ""},
        {PanelsSheet::Items(PanelField::Size), "awg", ""},
        {PanelsSheet::Items(PanelField::Size), "x", ""},
        {PanelsSheet::Items(PanelField::Size), "", ""},
        {kRatings, "5", "5 kA"},
        {kRatings, "50", "50 kA"},
        {kRatings, "10", "10 kA"},
        {kRatings, "100 ka", "100 kA"},
        // Words: a beginning only one item has.
        {PanelsSheet::Items(PanelField::Metal), "a", "Aluminum"},
        {PanelsSheet::Items(PanelField::Metal), "C", "Copper"},
        {PanelsSheet::Items(PanelField::Metal), "copper", "Copper"},
        {PanelsSheet::Items(PanelField::Metal), "cx", ""},
        {PanelsSheet::Items(PanelField::Raceway), "p", "PVC"},
        {PanelsSheet::Items(PanelField::Raceway), "al", "Aluminum"},
        {PanelsSheet::Items(PanelField::Raceway), "s", "Steel"},
        {PanelsSheet::Items(PanelField::Raceway), "1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chosen(c.items, c.typed), c.chosen) << '"' << c.typed << '"';
}

// Every size is chosen by its number alone, each by its own.
TEST(TypedChoiceTest, EverySizeIsChosenByItsNumber) {
    const auto items = PanelsSheet::Items(PanelField::Size);
    ASSERT_EQ(items.size(), kConductorRows.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view number = items[i].substr(0, items[i].find(' '));
        EXPECT_EQ(TypedChoice(items, number), i) << items[i];
    }
}

// A burst chooses as its characters come, and while they spell no item the box shows what it
// had as the burst began; an ended burst starts again from nothing.
TEST(TypedChoiceTest, ABurstChoosesAsItGrows) {
    const auto items = PanelsSheet::Items(PanelField::Size);
    const auto at = [&items](std::size_t i) { return std::string(items[i]); };
    constexpr std::size_t kTwelve = 1;
    TypedBurst burst;
    EXPECT_EQ(at(burst.add(items, "1", kTwelve)), "1 AWG");
    EXPECT_EQ(at(burst.add(items, "/", 8)), "12 AWG");
    EXPECT_EQ(at(burst.add(items, "0", kTwelve)), "1/0 AWG");
    EXPECT_TRUE(burst.underway());
    burst.end();
    EXPECT_FALSE(burst.underway());
    EXPECT_EQ(at(burst.add(items, "6", 9)), "6 AWG");    // not "1/06"
    EXPECT_EQ(at(burst.add(items, "0", 4)), "1/0 AWG");  // "60": as the burst began
    EXPECT_EQ(at(burst.add(items, "0", 9)), "600 kcmil");
}

}  // namespace
}  // namespace tarvik
