// The recalculation mode: which of the two results the ticks compute. In power mode Timer1
// computes the power from the current; in current mode Timer2 computes the current from the
// power. Handlers switch the mode only through EnterMode; bindings and the driver ask which
// mode runs only through RunningMode.
#pragma once

#include <optional>

#include "logic/window_ops.h"

namespace tarvik {

enum class RecalcMode { Power, Current };

// The timer whose ticks run `mode`.
constexpr Ctl TimerOf(RecalcMode mode) {
    return mode == RecalcMode::Power ? Ctl::Timer1 : Ctl::Timer2;
}

// The mode the two timers' enabled states give. A tick goes to Timer1 when it is enabled,
// else to Timer2 when that is; nullopt when neither is, and no tick recomputes anything.
constexpr std::optional<RecalcMode> RunningMode(bool timer1Enabled, bool timer2Enabled) {
    if (timer1Enabled) return RecalcMode::Power;
    if (timer2Enabled) return RecalcMode::Current;
    return std::nullopt;
}

// Switches to `mode` in the program's order of the two timer writes: the other mode's timer
// off, then this mode's on.
inline void EnterMode(WindowOps& ops, RecalcMode mode) {
    const RecalcMode other = mode == RecalcMode::Power ? RecalcMode::Current : RecalcMode::Power;
    ops.setTimerEnabled(TimerOf(other), false);
    ops.setTimerEnabled(TimerOf(mode), true);
}

}  // namespace tarvik
