#include "tools/script/qt/qt_script_session.h"

#include <QApplication>

#include "tools/script/qt/qt_script_window.h"
#include "ui/running_window.h"

namespace tarvik {

namespace {
// Without a display of any kind the driver runs on Qt's offscreen platform.
void ChooseHeadlessPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int HeadlessPlatform(int) {
    ChooseHeadlessPlatform();
    // Only the program name goes to Qt: the driver's own arguments are no Qt options.
    return 1;
}

class QtScriptSession final : public ScriptSession {
  public:
    QtScriptSession(int& argc, char** argv, std::optional<ScreenTwips> screen)
        : argc_(HeadlessPlatform(argc)), app_(argc_, argv), running_(screen) {}
    ScriptableWindow& window() override { return running_.window(); }

  private:
    int argc_;  // QApplication keeps a reference to it
    QApplication app_;
    RunningWindow<QtScriptWindow> running_;
};
}  // namespace

std::unique_ptr<ScriptSession> MakeQtScriptSession(int& argc, char** argv,
                                                   std::optional<ScreenTwips> screen) {
    return std::make_unique<QtScriptSession>(argc, argv, screen);
}

}  // namespace tarvik
