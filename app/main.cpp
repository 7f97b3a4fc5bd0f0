// tarvik: the calculator's main window, loaded and shown, until Exit or the last window
// closes.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "study/recovery_copy.h"
#include "ui/qt/control_factory.h"
#include "ui/qt/qt_window.h"
#include "ui/running_window.h"

namespace {

bool IsSet(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

void SayNoDisplay(const char* why) {
    std::fprintf(stderr,
                 "tarvik: no graphical display (%s); start it from a desktop session, or without "
                 "a screen run: xvfb-run tarvik\n",
                 why);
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
    SayNoDisplay("DISPLAY and WAYLAND_DISPLAY are unset");
    return false;
}

// While Qt connects to the display, its messages are held back. When the connection fails,
// Qt ends with a fatal message and an abort; the one line above and status 1 replace both.
// Once connected, the held messages go out as Qt would have given them. Probing the display
// first would cost a second connection at every start; this costs nothing. Qt's message
// handler is a plain function, so what it holds lives here, for this one step of main.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::optional<std::vector<HeldMessage>> heldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        SayNoDisplay("the one that DISPLAY or WAYLAND_DISPLAY names cannot be reached");
        std::_Exit(1);
    }
    heldMessages->push_back({type, context.category ? context.category : "", text});
}

class HeldWhileConnecting {
  public:
    HeldWhileConnecting() {
        heldMessages.emplace();
        previous_ = qInstallMessageHandler(HoldMessage);
    }
    ~HeldWhileConnecting() {
        qInstallMessageHandler(previous_);
        for (const HeldMessage& m : *heldMessages) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
            previous_(m.type, context, m.text);
        }
        heldMessages.reset();
    }
    HeldWhileConnecting(const HeldWhileConnecting&) = delete;
    HeldWhileConnecting& operator=(const HeldWhileConnecting&) = delete;

  private:
    QtMessageHandler previous_ = nullptr;
};

std::unique_ptr<QApplication> Connect(int& argc, char** argv) {
    const HeldWhileConnecting held;
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    if (!ChooseDisplay()) return 1;
    const std::unique_ptr<QApplication> app = Connect(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setWindowIcon(tarvik::AppIcon());
    QApplication::setDesktopFileName(QStringLiteral("com.brannoc.Tarvik"));

    // Where a study with unsaved changes is kept after every settled change, so that a run
    // that ends without closing (a crash, a kill) loses nothing: a copy of this run's own,
    // beside the other runs' copies, and the mark of the study it has open.
    const std::string recovery =
        tarvik::RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    tarvik::RunningWindow<tarvik::QtWindow> program;
    program.window().panels().document().recoverIn(recovery);
    // A study named on the command line ("tarvik warehouse.tarvik", as a file manager starts
    // it) opens once the window is up, by its whole path from the folder the program was
    // started in; the copies of runs that ended are offered first. Neither touches the disk
    // before the window shows.
    const std::optional<std::string> study =
        argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
    QTimer::singleShot(0, app.get(), [&program, study] {
        program.window().offerRecovery();
        if (study) program.window().openStudy(*study);
    });
    return QApplication::exec();
}
