// A window with the logic that runs it, connected and started: loaded, shown and with the
// focus in V. The program, both sessions of the driver and the look test start this way.
#pragma once

#include <utility>

#include "logic/main_form.h"

namespace tarvik {

template <class Window>
class RunningWindow {
  public:
    template <class... Args>
    explicit RunningWindow(Args&&... args) : window_(std::forward<Args>(args)...) {
        window_.attach(form_);
        window_.start();
    }

    Window& window() { return window_; }
    const Window& window() const { return window_; }

  private:
    Window window_;
    MainForm form_{window_};  // after the window it talks to
};

}  // namespace tarvik
