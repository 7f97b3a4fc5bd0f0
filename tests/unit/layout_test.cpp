#include "logic/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// The flags whose loss a user would meet as a fault: a box that stops limiting what is typed,
// a control Tab wrongly reaches or skips, the wrong phase or both timers at start-up, a long
// text cut off instead of wrapped.
TEST(LayoutTest, DeparturesThatChangeBehaviour) {
    const ControlSpec plain{};
    const struct {
        std::string_view field;
        bool (*departs)(const ControlSpec&, const ControlSpec&);
        std::vector<std::string> controls;
    } cases[] = {
        {"length limit",
         [](const ControlSpec& c, const ControlSpec& d) { return c.maxLength != d.maxLength; },
         {"A", "W", "Factor", "Imped"}},
        {"tab stop",
         [](const ControlSpec& c, const ControlSpec& d) { return c.tabStop != d.tabStop; },
         {"SPh", "Timer1", "Timer2"}},
        {"selected",
         [](const ControlSpec& c, const ControlSpec& d) { return c.selected != d.selected; },
         {"TPh"}},
        {"enabled",
         [](const ControlSpec& c, const ControlSpec& d) { return c.enabled != d.enabled; },
         {"Timer2"}},
        {"word wrap",
         [](const ControlSpec& c, const ControlSpec& d) { return c.wordWrap != d.wordWrap; },
         {"Label5", "About.Lbl_Copyrt"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const ControlSpec& spec : kControls)
            if (c.departs(spec, plain)) found.push_back(QualifiedName(spec.id));
        EXPECT_EQ(found, c.controls) << c.field;
    }
}

}  // namespace
}  // namespace tarvik
