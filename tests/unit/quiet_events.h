// Window events that do nothing, for tests of the rules below the logic; a test overrides
// the ones it watches.
#pragma once

#include "logic/window_ops.h"

namespace tarvik {

class QuietEvents : public WindowEvents {
  public:
    void load() override {}
    bool keyPress(char32_t) override { return true; }
    void arrowKey(Ctl, StepDirection) override {}
    void change(Ctl) override {}
    void gotFocus(Ctl) override {}
    void lostFocus(Ctl) override {}
    void click(Ctl) override {}
    void spin(Ctl, StepDirection) override {}
    void mouseMove(std::optional<Ctl>) override {}
    void tick(Ctl) override {}
    void aboutLoad() override {}
    void aboutClick(std::optional<Ctl>) override {}
    void aboutUnload() override {}
};

}  // namespace tarvik
