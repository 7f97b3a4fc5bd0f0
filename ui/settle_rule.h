// When a window's results are said to a screen reader after an input, the same for both
// windows and both bindings: once they have stayed the same for kSettleTicks ticks of the main
// window after the last input and the last change of a result. Time passes in those ticks
// only, so that a script, the in-memory window and the real window all count alike.
#pragma once

namespace tarvik {

inline constexpr int kSettleTicks = 10;

class SettleCount {
  public:
    // An input came: its results are said once they settle.
    void inputCame() {
        pending_ = true;
        quiet_ = 0;
    }
    // A result changed: the quiet starts again.
    void resultChanged() { quiet_ = 0; }
    // One tick: true once, at the tick that completes the quiet after an input.
    bool tick() {
        if (!pending_ || ++quiet_ < kSettleTicks) return false;
        pending_ = false;
        return true;
    }
    // An input whose results are still to be said: the ticks must go on to count the quiet.
    bool pending() const { return pending_; }
    // Nothing more to say (the window closed).
    void drop() { pending_ = false; }

  private:
    bool pending_ = false;
    int quiet_ = 0;
};

}  // namespace tarvik
