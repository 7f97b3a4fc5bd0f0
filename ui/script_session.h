// A window with its logic, ready for the headless driver: loaded, shown, focus in V.
#pragma once

#include <memory>
#include <optional>

#include "logic/layout.h"
#include "ui/scriptable_window.h"

namespace tarvik {

class ScriptSession {
  public:
    virtual ~ScriptSession() = default;
    virtual ScriptableWindow& window() = 0;
};

std::unique_ptr<ScriptSession> MakeMemorySession(ScreenTwips screen);

}  // namespace tarvik
