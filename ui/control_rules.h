// What the kind of a control means for the user events it can receive, the same for every
// window binding.
#pragma once

#include <optional>

#include "core/placement.h"
#include "logic/layout.h"

namespace tarvik {

constexpr bool IsAbout(Ctl c) {
    return Spec(c).form == Form::About;
}

constexpr bool IsButton(Ctl c) {
    return Spec(c).kind == Kind::CommandButton || Spec(c).kind == Kind::OptionButton;
}

// A control that takes the focus when the user moves it there (Tab or a click).
constexpr bool TakesFocus(Ctl c) {
    return Spec(c).kind == Kind::TextBox || IsButton(c);
}

// A control that can hold the keyboard focus: a spin button too, through Tab only.
constexpr bool ReceivesKeys(Ctl c) {
    return TakesFocus(c) || Spec(c).kind == Kind::SpinButton;
}

// A control of the main window that lies below the window in both layouts: a store for a
// value that no user ever sees or reaches.
constexpr bool NeverShown(Ctl c) {
    const ControlSpec& s = Spec(c);
    return s.form == Form::Tarvik && s.kind != Kind::Timer && !s.container &&
           s.top >= kTransformerSize.height;
}

// Where a control of the main window lies in it, in twips from the window's top left: places
// add up through the frames that hold the control.
constexpr Area PlaceInWindow(Ctl c) {
    const ControlSpec& s = Spec(c);
    Area at{s.left, s.top, s.width, s.height};
    for (std::optional<Ctl> holder = s.container; holder; holder = Spec(*holder).container) {
        at.left += Spec(*holder).left;
        at.top += Spec(*holder).top;
    }
    return at;
}

// Whether `at` lies wholly inside a window whose outer size is `width` by `height` twips:
// anything beyond its edge no pointer and no key reaches.
constexpr bool InsideWindow(const Area& at, int width, int height) {
    return at.left + at.width <= width && at.top + at.height <= height;
}
constexpr bool InsideWindow(Ctl c, int width, int height) {
    return InsideWindow(PlaceInWindow(c), width, height);
}

// The other option button of the exclusive pair TPh / SPh.
constexpr std::optional<Ctl> OtherOption(Ctl c) {
    if (c == Ctl::TPh) return Ctl::SPh;
    if (c == Ctl::SPh) return Ctl::TPh;
    return std::nullopt;
}

// A key that presses the focused button, as on any desktop: Space or Return on a command
// button, Space on an option button. It presses the button instead of reaching the window's
// key filter.
constexpr bool PressesButton(Ctl c, char32_t ch) {
    if (Spec(c).kind == Kind::CommandButton) return ch == U' ' || ch == U'\r';
    if (Spec(c).kind == Kind::OptionButton) return ch == U' ';
    return false;
}

}  // namespace tarvik
