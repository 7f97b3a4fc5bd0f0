// A window with its logic, ready for the headless driver: loaded, shown, focus in V.
#pragma once

#include <memory>
#include <optional>

#include "ui/scriptable_window.h"

namespace tarvik {

class ScriptSession {
  public:
    virtual ~ScriptSession() = default;
    virtual ScriptableWindow& window() = 0;
};

struct ScreenTwips {
    int width;
    int height;
};
inline constexpr ScreenTwips kDefaultScreen{28800, 16200};

std::unique_ptr<ScriptSession> MakeMemorySession(ScreenTwips screen);

}  // namespace tarvik
