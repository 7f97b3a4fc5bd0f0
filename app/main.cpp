// tarvik: the calculator's main window, loaded and shown, until Exit or the last window
// closes.

#include <QApplication>
#include <cstdio>

#include "ui/qt/control_factory.h"
#include "ui/qt/qt_window.h"
#include "ui/running_window.h"

namespace {

bool IsSet(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

// Chooses the window system before Qt starts. Without any display Qt would abort with a
// message about reinstalling; instead say what is missing. On a Wayland desktop that also
// runs XWayland, X is used: a Wayland client cannot place its windows, and both windows are
// centred on the screen.
bool ChooseDisplay() {
    if (IsSet("QT_QPA_PLATFORM")) return true;
    if (IsSet("DISPLAY")) {
        if (IsSet("WAYLAND_DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (IsSet("WAYLAND_DISPLAY")) return true;
    std::fputs(
        "tarvik: no graphical display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a "
        "desktop session, or without a screen run: xvfb-run tarvik\n",
        stderr);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ChooseDisplay()) return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setWindowIcon(tarvik::AppIcon());
    QApplication::setDesktopFileName(QStringLiteral("com.brannoc.Tarvik"));

    const tarvik::RunningWindow<tarvik::QtWindow> program;
    return QApplication::exec();
}
