#include "logic/main_form.h"
#include "ui/memory_window.h"
#include "ui/script_session.h"

namespace tarvik {

namespace {
class MemorySession final : public ScriptSession {
  public:
    explicit MemorySession(ScreenTwips screen) : window_(screen.width, screen.height) {
        window_.attach(form_, form_.state());
        window_.start();
    }
    ScriptableWindow& window() override { return window_; }

  private:
    MemoryWindow window_;
    MainForm form_{window_};
};
}  // namespace

std::unique_ptr<ScriptSession> MakeMemorySession(ScreenTwips screen) {
    return std::make_unique<MemorySession>(screen);
}

}  // namespace tarvik
