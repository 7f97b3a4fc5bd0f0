// qt-floor: the least a Qt Widgets program costs to start, the floor the calculator is
// measured against. One window of the compact layout's client size holding one label, built
// with the calculator's own flags, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("QtFloor"));
    window.setFixedSize(313, 224);
    QLabel label(QStringLiteral("Qt floor"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
