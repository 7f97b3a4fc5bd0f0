// tarvik: the calculator's main window, loaded and shown, until Exit or the last window
// closes.

#include <QApplication>

#include "logic/main_form.h"
#include "ui/qt/control_factory.h"
#include "ui/qt/qt_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setWindowIcon(tarvik::AppIcon());
    QApplication::setDesktopFileName(QStringLiteral("com.brannoc.Tarvik"));

    tarvik::QtWindow window;
    tarvik::MainForm form(window);
    window.attach(form, form.state());
    window.start();
    return QApplication::exec();
}
