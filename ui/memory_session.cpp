/*
 * Wraps a MemoryWindow, built by RunningWindow from the screen size in twips, as a ScriptSession
 * that the caller owns and reaches the window through.
 */
#include "ui/memory_window.h"
#include "ui/running_window.h"
#include "ui/script_session.h"

namespace tarvik {

namespace {
class MemorySession final : public ScriptSession {
  public:
    explicit MemorySession(ScreenTwips screen) : running_(screen.width, screen.height) {}
    ScriptableWindow& window() override { return running_.window(); }

  private:
    RunningWindow<MemoryWindow> running_;
};
}  // namespace

std::unique_ptr<ScriptSession> MakeMemorySession(ScreenTwips screen) {
    return std::make_unique<MemorySession>(screen);
}

}  // namespace tarvik
