// What the kind of a control means for the user events it can receive.
#pragma once

#include "logic/layout.h"

namespace tarvik {

constexpr bool IsAbout(Ctl c) {
    return Spec(c).form == Form::About;
}

// A control that takes the focus when the user moves it there (Tab or a click).
constexpr bool TakesFocus(Ctl c) {
    const Kind k = Spec(c).kind;
    return k == Kind::TextBox || k == Kind::CommandButton || k == Kind::OptionButton;
}

// A control that Qt can give the keyboard focus to: a spin button too, through Tab only.
constexpr bool ReceivesKeys(Ctl c) {
    return TakesFocus(c) || Spec(c).kind == Kind::SpinButton;
}

}  // namespace tarvik
