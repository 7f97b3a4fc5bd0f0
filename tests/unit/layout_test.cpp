#include "logic/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Every control whose look or flag departs from the ControlSpec default, field by field, in
// table order: a value that slipped into a neighbouring field of its row shows up here.
TEST(LayoutTest, DeparturesFromTheDefaults) {
    const ControlSpec plain{};
    const struct {
        std::string_view field;
        bool (*departs)(const ControlSpec&, const ControlSpec&);
        std::vector<std::string> controls;
    } cases[] = {
        {"bold",
         [](const ControlSpec& c, const ControlSpec& d) { return c.bold != d.bold; },
         {"Wzor", "Label11", "About.Label1"}},
        {"white",
         [](const ControlSpec& c, const ControlSpec&) { return c.color == kWhite; },
         {"Label7", "Label4", "Label2", "Label1", "Label3", "VA", "Wzor", "Label8", "Label11",
          "Label10"}},
        {"green",
         [](const ControlSpec& c, const ControlSpec&) { return c.color == kGreen; },
         {"About.Label1"}},
        {"right",
         [](const ControlSpec& c, const ControlSpec&) { return c.align == Align::Right; },
         {"A2M", "A2", "V2", "V", "A", "W", "A1", "Imped", "Fault"}},
        {"centre",
         [](const ControlSpec& c, const ControlSpec&) { return c.align == Align::Center; },
         {"Factor"}},
        {"scroll-bar background",
         [](const ControlSpec& c, const ControlSpec&) {
             return c.background == Background::ScrollBar;
         },
         {"V2", "V", "A", "W", "Factor", "Imped"}},
        {"window background",
         [](const ControlSpec& c, const ControlSpec&) {
             return c.background == Background::Window;
         },
         {"Command1", "Trbutton", "About.Command3"}},
        {"transparent",
         [](const ControlSpec& c, const ControlSpec&) {
             return c.background == Background::Transparent;
         },
         {"Label5"}},
        {"length limit",
         [](const ControlSpec& c, const ControlSpec& d) { return c.maxLength != d.maxLength; },
         {"A", "W", "Factor", "Imped"}},
        {"multi-line",
         [](const ControlSpec& c, const ControlSpec& d) { return c.multiLine != d.multiLine; },
         {"V2", "V", "A", "W"}},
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
    // The length limits themselves, and the font of the boxes and labels.
    EXPECT_EQ(Spec(Ctl::A).maxLength, 11);
    EXPECT_EQ(Spec(Ctl::W).maxLength, 20);
    EXPECT_EQ(Spec(Ctl::Factor).maxLength, 4);
    EXPECT_EQ(Spec(Ctl::Imped).maxLength, 4);
    for (const ControlSpec& spec : kControls) {
        const bool boxFont = spec.kind == Kind::TextBox ||
                             (spec.kind == Kind::Label && spec.id != Ctl::Label5 &&
                              spec.id != Ctl::AboutCopyright && spec.id != Ctl::AboutTitle);
        EXPECT_EQ(spec.fontPoints, boxFont                      ? 9.75F
                                   : spec.id == Ctl::AboutTitle ? 12.0F
                                                                : 8.25F)
            << spec.name;
    }
}

}  // namespace
}  // namespace tarvik
