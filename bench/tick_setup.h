// The state both tick benchmarks measure from: the window in the mode and layout asked for,
// settled by a few ticks, with nothing left to show.
#pragma once

#include "logic/layout.h"
#include "ui/scriptable_window.h"

namespace tarvik {

// Puts the window in current mode (else power mode) and in the transformer layout (else the
// compact one), and ticks until the figures have settled. False when the window did not end
// in that mode and layout.
inline bool SettleForTicks(ScriptableWindow& w, bool current, bool transformer) {
    constexpr int kSettlingTicks = 5;
    if (transformer) w.userClick(Ctl::Trbutton);
    // A first power tick fills W, so that the current ticks have a power to divide.
    w.userTick();
    if (current) w.userFocus(Ctl::W);
    for (int i = 0; i < kSettlingTicks; ++i) w.userTick();
    w.takeMessages();
    const Ctl timer = current ? Ctl::Timer2 : Ctl::Timer1;
    return w.enabledOf(timer) && IsTransformerWidth(w.widthOf(Form::Tarvik)) == transformer;
}

}  // namespace tarvik
