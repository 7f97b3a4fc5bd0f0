#include "ui/key_route.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/quiet_events.h"

namespace tarvik {
namespace {

struct Focused {
    QuietEvents events;
    WindowRecord record;
    explicit Focused(Ctl c) {
        record.attach(events);
        record.moveFocus(c, [] {});
    }
};

using K = KeyStroke::Kind;
constexpr KeyStroke Char(char32_t ch) {
    return {.kind = K::Character, .ch = ch};
}

// What a key means where the keyboard is, for every binding.
TEST(KeyRouteTest, WhatAKeyMeansAtEachKindOfControl) {
    const struct {
        Ctl focus;
        Ctl at;
        KeyStroke key;
        KeyMeaning meaning;
    } cases[] = {
        {Ctl::Command1, Ctl::Command1, Char(U' '), KeyMeaning::Press},
        {Ctl::Trbutton, Ctl::Trbutton, Char(U'\r'), KeyMeaning::Press},
        {Ctl::Trbutton, Ctl::Trbutton, {.ch = U' ', .repeat = true}, KeyMeaning::Swallow},
        {Ctl::Trbutton, Ctl::Trbutton, {.ch = U' ', .alone = false}, KeyMeaning::Filter},
        {Ctl::Command1, Ctl::Command1, Char(U'5'), KeyMeaning::Filter},
        // An option is pressed by Space only; Return goes to the key filter.
        {Ctl::TPh, Ctl::TPh, Char(U' '), KeyMeaning::Press},
        {Ctl::TPh, Ctl::TPh, Char(U'\r'), KeyMeaning::Filter},
        {Ctl::TPh, Ctl::TPh, {.kind = K::Up}, KeyMeaning::SelectOther},
        {Ctl::SPh, Ctl::SPh, {.kind = K::Right}, KeyMeaning::SelectOther},
        {Ctl::SPh, Ctl::SPh, {.kind = K::Down, .repeat = true}, KeyMeaning::Swallow},
        // A field steps by its arrows; Left and Right move the caret.
        {Ctl::V, Ctl::V, {.kind = K::Up}, KeyMeaning::Step},
        {Ctl::Factor, Ctl::Factor, {.kind = K::Down}, KeyMeaning::Step},
        {Ctl::V, Ctl::V, {.kind = K::Left}, KeyMeaning::Toolkit},
        {Ctl::V, Ctl::V, {.kind = K::Other}, KeyMeaning::Toolkit},
        {Ctl::V, Ctl::V, Char(U' '), KeyMeaning::Filter},
        {Ctl::V, Ctl::V, Char(U'5'), KeyMeaning::Filter},
        // Not where the focus is: nothing steps or presses.
        {Ctl::A, Ctl::V, {.kind = K::Up}, KeyMeaning::Swallow},
        {Ctl::V, Ctl::Command1, Char(U' '), KeyMeaning::Swallow},
        {Ctl::V, Ctl::TPh, {.kind = K::Up}, KeyMeaning::Swallow},
    };
    for (const auto& c : cases) {
        Focused w(c.focus);
        EXPECT_EQ(MeaningOfKey(w.record, c.at, c.key), c.meaning)
            << Spec(c.focus).name << " " << Spec(c.at).name << " " << static_cast<int>(c.key.ch);
    }
}

TEST(KeyRouteTest, NoKeyReachesAControlWhileAHandlerRuns) {
    Focused w(Ctl::V);
    KeyMeaning inside = KeyMeaning::Filter;
    w.record.dispatch([&] { inside = MeaningOfKey(w.record, Ctl::V, {.kind = K::Up}); });
    EXPECT_EQ(inside, KeyMeaning::Swallow);
}

// What a character that passed the key filter does in the focused box: the length limit
// refuses it whole; Backspace always goes in.
TEST(KeyRouteTest, TheLengthLimitRefusesATypedCharacterWhole) {
    const std::string backspace(1, static_cast<char>(kBackspace));
    const struct {
        Ctl box;
        std::string text;
        int start, length;
        std::string insert;
        KeyMeaning meaning;
    } cases[] = {
        {Ctl::Factor, "0.85", 4, 0, "5", KeyMeaning::Refuse},
        {Ctl::Factor, "0.85", 2, 2, "9", KeyMeaning::Insert},  // replaces the selection
        {Ctl::Factor, "0.85", 4, 0, backspace, KeyMeaning::Insert},
        {Ctl::A, "12345678901", 0, 0, "1", KeyMeaning::Refuse},
        {Ctl::V, std::string(200, '1'), 200, 0, "1", KeyMeaning::Insert},  // no limit
    };
    for (const auto& c : cases) {
        Focused w(c.box);
        EXPECT_EQ(EntryMeaning(w.record, c.box, c.text, c.start, c.length, c.insert), c.meaning)
            << Spec(c.box).name << " " << c.text << " " << c.insert;
    }
    // A box without the focus, or a control that is no box, takes nothing.
    Focused w(Ctl::V);
    EXPECT_EQ(EntryMeaning(w.record, Ctl::A, "10", 0, 0, "1"), KeyMeaning::Swallow);
    EXPECT_EQ(EntryMeaning(w.record, Ctl::Command1, "", 0, 0, "1"), KeyMeaning::Swallow);
}

TEST(KeyRouteTest, APasteGoesOnlyIntoTheFocusedBoxWithNoHandlerRunning) {
    Focused w(Ctl::V);
    EXPECT_TRUE(PasteGoesInto(w.record, Ctl::V));
    EXPECT_FALSE(PasteGoesInto(w.record, Ctl::A));
    bool inside = true;
    w.record.dispatch([&] { inside = PasteGoesInto(w.record, Ctl::V); });
    EXPECT_FALSE(inside);
    w.record.end();
    EXPECT_FALSE(PasteGoesInto(w.record, Ctl::V));
}

}  // namespace
}  // namespace tarvik
