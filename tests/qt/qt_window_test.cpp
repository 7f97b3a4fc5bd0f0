// The Qt window binding against a recording stand-in for the window logic.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/calc_state.h"
#include "logic/layout.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/qt/text_units.h"

namespace tarvik {
namespace {

using Log = std::vector<std::string>;

std::string Name(std::optional<Ctl> c) {
    return c ? QualifiedName(*c) : std::string("Tarvik");
}

// Logs every event; the hooks let a test act inside a handler. Its key filter lets digits,
// "." and backspace pass and refuses anything else with a beep.
class Recorder final : public WindowEvents {
  public:
    explicit Recorder(WindowOps& ops) : ops_(ops) {}

    std::function<void(Ctl)> onChange, onLostFocus, onTick;

    Log take() {
        Log out;
        out.swap(log_);
        return out;
    }
    Log takeWithout(std::string_view prefix) {
        Log out;
        for (std::string& line : take())
            if (!line.starts_with(prefix)) out.push_back(std::move(line));
        return out;
    }

    void load() override { log_.push_back("load"); }
    bool keyPress(char32_t ch) override {
        const bool passes = ch == U'.' || ch == 8 || (ch >= U'0' && ch <= U'9');
        log_.push_back(passes ? "key passes" : "key refused");
        if (!passes) ops_.beep();
        return passes;
    }
    void keyDown(Ctl box, int code) override {
        log_.push_back("keydown " + Name(box) + " " + std::to_string(code));
    }
    void change(Ctl box) override {
        log_.push_back("change " + Name(box) + " " + ops_.text(box));
        if (onChange) onChange(box);
        log_.push_back("end " + Name(box));
    }
    void gotFocus(Ctl c) override { log_.push_back("got " + Name(c)); }
    void lostFocus(Ctl c) override {
        log_.push_back("lost " + Name(c));
        if (onLostFocus) onLostFocus(c);
    }
    void click(Ctl c) override { log_.push_back("click " + Name(c)); }
    void spinUp(Ctl spin) override { log_.push_back("up " + Name(spin)); }
    void spinDown(Ctl spin) override { log_.push_back("down " + Name(spin)); }
    void mouseMove(std::optional<Ctl> c) override { log_.push_back("mouse " + Name(c)); }
    void tick(Ctl timer) override {
        log_.push_back("tick " + Name(timer));
        if (onTick) onTick(timer);
    }
    void aboutLoad() override {}
    void aboutClick(std::optional<Ctl>) override {}
    void aboutUnload() override {}

  private:
    WindowOps& ops_;
    Log log_;
};

// The window with the recorder, loaded, shown and with the focus in V. Scripted (no timer
// fires by itself) with the driver's window; in real time with the program's.
template <class Window = QtScriptWindow>
struct Harness {
    Harness() : window(kDefaultScreen) {
        window.attach(events, state);
        window.start();
        events.take();
    }
    QWidget* widget(Ctl c) const { return window.widget(c); }

    Window window;
    Recorder events{window};
    CalcState state;
};
using RealTimeHarness = Harness<QtWindow>;

// Clicks OK in the message box once it is open, after `inside` has run in its event loop.
void CloseBoxWhenOpen(std::function<void()> inside = {}) {
    QTimer::singleShot(0, [inside] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        if (inside) inside();
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

class QtWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void textSetFromCodeRunsChangeHandlingInsideTheSet();
    void userEditsRunChangeHandlingOnlyOnARealChange();
    void textsReachTheLogicAsUtf8_data();
    void textsReachTheLogicAsUtf8();
    void lengthLimitsBindOnlyTheUser_data();
    void lengthLimitsBindOnlyTheUser();
    void focusMovesRunLoseThenGetFocusBeforeReturning_data();
    void focusMovesRunLoseThenGetFocusBeforeReturning();
    void noHandlerStartsWhileAMessageBoxIsOpen();
    void keyFilterSwallowsRefusedKeysBeforeTheControl();
    void mouseMovesReachOnlyTheControlUnderThePointer_data();
    void mouseMovesReachOnlyTheControlUnderThePointer();
    void keysPressButtonsAndSelectOptions();
    void editingShortcutsPassTheKeyFilter();
    void assistiveActionsRunTheSameHandling();
};

void QtWindowTest::textSetFromCodeRunsChangeHandlingInsideTheSet() {
    Harness h;
    h.events.onChange = [&](Ctl c) {
        if (c == Ctl::V && h.window.text(Ctl::V) == "5") h.window.setText(Ctl::A, "6");
        if (c == Ctl::A) h.window.setText(Ctl::V, "7");
    };
    h.window.setText(Ctl::V, "5");
    // A's handling runs inside V's, and V's again inside A's; each outer run then goes on.
    QCOMPARE(h.events.take(),
             (Log{"change V 5", "change A 6", "change V 7", "end V", "end A", "end V"}));
    QCOMPARE(h.window.text(Ctl::V), std::string("7"));

    h.window.setText(Ctl::V, "7");  // the text shown: nothing runs
    QCOMPARE(h.events.take(), Log{});
}

void QtWindowTest::userEditsRunChangeHandlingOnlyOnARealChange() {
    Harness h;  // V holds the focus
    h.window.setText(Ctl::V, "12");
    h.events.take();

    h.window.userType(Ctl::V, U'3');
    QCOMPARE(h.events.take(), (Log{"key passes", "change V 123", "end V"}));

    // Typing over a selected "2" with "2" leaves the text as it was.
    h.window.userSelect(Ctl::V, 1, 1);
    h.window.userType(Ctl::V, U'2');
    QCOMPARE(h.events.take(), Log{"key passes"});
    QCOMPARE(h.window.selectionOf(Ctl::V), std::make_pair(2, 0));

    h.window.userType(Ctl::V, U'\b');
    QCOMPARE(h.events.take(), (Log{"key passes", "change V 13", "end V"}));
}

void QtWindowTest::textsReachTheLogicAsUtf8_data() {
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("1,200.5");
    QTest::newRow("two-byte") << QStringLiteral("\u00e9\u00b5");
    QTest::newRow("three-byte") << QStringLiteral("\u20ac 12");
    QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001D11E1");
    QTest::newRow("lone high surrogate") << QString(QChar(0xD834)) + QStringLiteral("5");
    QTest::newRow("lone low surrogate") << QStringLiteral("5") + QString(QChar(0xDD1E));
    QTest::newRow("longer than a short string") << QStringLiteral("12,345,678,901,234,567 \u20ac");
}

// The conversion and the comparison the ticks use give what Qt's own conversions give.
void QtWindowTest::textsReachTheLogicAsUtf8() {
    QFETCH(QString, shown);
    const std::string utf8 = shown.toStdString();
    QCOMPARE(ToUtf8(shown), utf8);
    for (const std::string& other : {utf8, utf8 + "0", std::string("5")})
        QCOMPARE(Shows(shown, other), shown == QString::fromStdString(other));
}

void QtWindowTest::lengthLimitsBindOnlyTheUser_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("limit");
    QTest::newRow("A") << static_cast<int>(Ctl::A) << 11;
    QTest::newRow("W") << static_cast<int>(Ctl::W) << 20;
    QTest::newRow("Factor") << static_cast<int>(Ctl::Factor) << 4;
    QTest::newRow("Imped") << static_cast<int>(Ctl::Imped) << 4;
}

void QtWindowTest::lengthLimitsBindOnlyTheUser() {
    QFETCH(int, box);
    QFETCH(int, limit);
    const auto c = static_cast<Ctl>(box);
    const auto n = static_cast<std::size_t>(limit);
    Harness h;
    h.window.userFocus(c);

    // A text set from code is never cut.
    const std::string overLong(n + 2, '1');
    h.window.setText(c, overLong);
    QCOMPARE(h.window.text(c), overLong);

    // Typing that would leave the text longer than the limit is refused whole, also over a
    // selection too short to make room.
    h.window.userType(c, U'2');
    h.window.userSelect(c, 0, 1);
    h.window.userType(c, U'2');
    QCOMPARE(h.window.text(c), overLong);

    // Typing over everything is fine; a paste is cut to the room left.
    h.window.userSelect(c, 0, limit + 2);
    h.window.userType(c, U'3');
    QCOMPARE(h.window.text(c), std::string("3"));
    h.window.userPaste(c, std::string(n + 3, '9'));
    QCOMPARE(h.window.text(c), "3" + std::string(n - 1, '9'));
    QCOMPARE(h.window.selectionOf(c), std::make_pair(limit, 0));
}

void QtWindowTest::focusMovesRunLoseThenGetFocusBeforeReturning_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("boxWhenLosing");
    QTest::addColumn<bool>("byTab");
    QTest::newRow("active window") << true << false << false;
    QTest::newRow("inactive window") << false << false << false;
    QTest::newRow("box opened on losing the focus") << true << true << false;
    QTest::newRow("box opened, window inactive") << false << true << false;
    QTest::newRow("user's Tab") << true << false << true;
}

void QtWindowTest::focusMovesRunLoseThenGetFocusBeforeReturning() {
    QFETCH(bool, active);
    QFETCH(bool, boxWhenLosing);
    QFETCH(bool, byTab);
    RealTimeHarness h;
    h.window.setTimerEnabled(Ctl::Timer1, false);
    QWidget other;
    QWidget* main = h.window.window(Form::Tarvik);
    QWidget* activeOne = active ? main : &other;
    if (!active) other.show();
    activeOne->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(activeOne));
    h.events.take();

    if (boxWhenLosing) {
        h.events.onLostFocus = [&](Ctl) {
            CloseBoxWhenOpen();
            h.window.messageBox("range", Icon::Warning, kApplicationTitle);
        };
    }
    if (byTab) {
        QTest::keyClick(h.widget(Ctl::V), Qt::Key_Tab);
    } else {
        h.window.setFocus(Ctl::A);
    }
    QCOMPARE(h.events.take(), (Log{"lost V", "got A"}));
    QCOMPARE(std::as_const(h.window).record().focus(), std::optional<Ctl>(Ctl::A));
    if (active && !boxWhenLosing) QCOMPARE(QApplication::focusWidget(), h.widget(Ctl::A));

    // A move to the holder itself runs nothing.
    h.window.setFocus(Ctl::A);
    QCOMPARE(h.events.take(), Log{});
}

void QtWindowTest::noHandlerStartsWhileAMessageBoxIsOpen() {
    RealTimeHarness h;
    // A timer does not fire again while its own tick runs; the other one does.
    auto* timer2 = h.window.findChild<QTimer*>(QStringLiteral("Timer2"));
    QVERIFY(timer2 != nullptr);
    QSignalSpy fired(timer2, &QTimer::timeout);
    Log whileOpen;
    h.events.onTick = [&](Ctl timer) {
        if (timer != Ctl::Timer1 || h.window.timerEnabled(Ctl::Timer2)) return;
        h.window.setTimerEnabled(Ctl::Timer2, true);
        CloseBoxWhenOpen([&] {
            // Timer2 fires inside the box, and user input arrives too.
            QVERIFY(QTest::qWaitFor([&] { return fired.count() >= 3; }));
            QTest::mouseClick(h.widget(Ctl::Trbutton), Qt::LeftButton);
            QTest::keyClick(h.widget(Ctl::V), Qt::Key_5);
            whileOpen = h.events.take();
        });
        h.window.messageBox("range", Icon::Warning, kApplicationTitle);
    };
    QVERIFY(QTest::qWaitFor([&] { return h.window.timerEnabled(Ctl::Timer2); }));
    QCOMPARE(whileOpen, Log{"tick Timer1"});

    // Once the box has closed the ticks resume.
    QVERIFY(QTest::qWaitFor([&] {
        const Log log = h.events.take();
        return std::find(log.begin(), log.end(), "tick Timer2") != log.end();
    }));
}

void QtWindowTest::keyFilterSwallowsRefusedKeysBeforeTheControl() {
    Harness h;  // V holds the focus
    h.window.setText(Ctl::V, "1");
    h.events.take();

    QTest::keyClick(h.widget(Ctl::V), Qt::Key_X);
    QCOMPARE(h.events.take(), Log{"key refused"});
    QCOMPARE(h.window.text(Ctl::V), std::string("1"));
    QCOMPARE(h.window.beepCount(), 1);

    QTest::keyClick(h.widget(Ctl::V), Qt::Key_4);
    QCOMPARE(h.events.take(), (Log{"key passes", "change V 14", "end V"}));

    // The arrow keys go down in the focused box, for its stepping.
    QTest::keyClick(h.widget(Ctl::V), Qt::Key_Up);
    QCOMPARE(h.events.take(), Log{"keydown V 38"});

    // A refused letter never reaches a focused button either.
    h.window.userFocus(Ctl::Trbutton);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::Trbutton), Qt::Key_X);
    QCOMPARE(h.events.take(), Log{"key refused"});
    QCOMPARE(h.window.beepCount(), 2);
}

void QtWindowTest::mouseMovesReachOnlyTheControlUnderThePointer_data() {
    QTest::addColumn<int>("target");  // -1: the window background
    QTest::addColumn<QString>("logged");
    QTest::newRow("frame's own area") << static_cast<int>(Ctl::Frame3D6) << "mouse Frame3D6";
    QTest::newRow("text box in the frame") << static_cast<int>(Ctl::V2) << "mouse V2";
    QTest::newRow("label in the frame") << static_cast<int>(Ctl::Label2) << "mouse Label2";
    QTest::newRow("spin button in the frame") << static_cast<int>(Ctl::V2S) << "mouse V2S";
    QTest::newRow("disabled text box") << static_cast<int>(Ctl::Factor) << "mouse Factor";
    QTest::newRow("button in a frame") << static_cast<int>(Ctl::Command1) << "mouse Command1";
    QTest::newRow("hint panel") << static_cast<int>(Ctl::Label5) << "mouse Label5";
    QTest::newRow("window background") << -1 << "mouse Tarvik";
}

void QtWindowTest::mouseMovesReachOnlyTheControlUnderThePointer() {
    QFETCH(int, target);
    QFETCH(QString, logged);
    Harness h;
    h.window.setWidth(Form::Tarvik, kTransformerSize.width);
    h.window.setHeight(Form::Tarvik, kTransformerSize.height);
    h.window.setEnabled(Ctl::Factor, false);
    h.events.take();

    QWidget* main = h.window.window(Form::Tarvik);
    QPoint at(1, 1);  // the background's own area
    if (target >= 0) {
        const QWidget* w = h.widget(static_cast<Ctl>(target));
        // A frame's own area is its corner; a control without children is its middle.
        const QPoint inside = w->children().isEmpty() ? w->rect().center() : QPoint(2, 2);
        at = w->mapTo(main, inside);
    }
    QTest::mouseMove(main->windowHandle(), at);
    QCOMPARE(h.events.take(), Log{logged.toStdString()});
}

// Space and Return press a focused command button once, without reaching the key filter;
// Space selects a focused option, and the arrows select the other option of the pair, each
// with the click handling of a mouse click, the focus moving with the selection.
void QtWindowTest::keysPressButtonsAndSelectOptions() {
    Harness h;
    h.window.userFocus(Ctl::Trbutton);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::Trbutton), Qt::Key_Space);
    QTest::keyClick(h.widget(Ctl::Trbutton), Qt::Key_Return);
    QCOMPARE(h.events.take(), (Log{"click Trbutton", "click Trbutton"}));
    QCOMPARE(h.window.beepCount(), 0);

    h.window.userFocus(Ctl::TPh);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::TPh), Qt::Key_Down);
    QCOMPARE(h.events.take(), (Log{"lost TPh", "got SPh", "click SPh"}));
    QVERIFY(h.window.isSelected(Ctl::SPh));
    QCOMPARE(h.window.window(Form::Tarvik)->focusWidget(), h.widget(Ctl::SPh));
    QTest::keyClick(h.widget(Ctl::SPh), Qt::Key_Left);
    QCOMPARE(h.events.take(), (Log{"lost SPh", "got TPh", "click TPh"}));
    QVERIFY(h.window.isSelected(Ctl::TPh));
    QTest::keyClick(h.widget(Ctl::TPh), Qt::Key_Space);
    QCOMPARE(h.events.take(), Log{"click TPh"});
    QCoreApplication::processEvents();
    QCOMPARE(h.events.take(), Log{});
}

// Copy, paste, cut, undo and select-all are editing commands in a text box: they reach the
// box, not the key filter. A paste is cut to the box's length limit.
void QtWindowTest::editingShortcutsPassTheKeyFilter() {
    Harness h;  // V holds the focus
    h.window.setText(Ctl::V, "123456789012345");
    h.window.setText(Ctl::A, "1");
    h.window.userFocus(Ctl::V);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::V), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(h.widget(Ctl::V), Qt::Key_C, Qt::ControlModifier);
    h.window.userFocus(Ctl::A);
    h.window.userSelect(Ctl::A, 0, 1);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::A), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.window.text(Ctl::A), std::string("12345678901"));  // A holds 11 characters
    QCOMPARE(h.events.take(), (Log{"change A 12345678901", "end A"}));

    QTest::keyClick(h.widget(Ctl::A), Qt::Key_Backspace);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::A), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.window.text(Ctl::A), std::string("12345678901"));
    QCOMPARE(h.events.take(), (Log{"change A 12345678901", "end A"}));
    QCOMPARE(h.window.beepCount(), 0);
}

// An assistive tool's actions take the same roads as the mouse: a spin button steps, a
// toggled option runs its click handling once, a focus action runs the focus handling.
void QtWindowTest::assistiveActionsRunTheSameHandling() {
    Harness h;
    QAccessibleInterface* main =
        QAccessible::queryAccessibleInterface(h.window.window(Form::Tarvik));
    QCOMPARE(main->role(), QAccessible::Window);

    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(h.widget(Ctl::VS));
    QCOMPARE(spin->role(), QAccessible::SpinBox);
    spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    spin->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(h.events.take(), (Log{"up VS", "down VS"}));

    QAccessibleInterface* single = QAccessible::queryAccessibleInterface(h.widget(Ctl::SPh));
    single->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(h.window.isSelected(Ctl::SPh));
    Log toggled;
    QVERIFY(QTest::qWaitFor([&] {
        toggled = h.events.take();
        return !toggled.empty();
    }));
    QCOMPARE(toggled, (Log{"lost V", "got SPh", "click SPh"}));

    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(h.widget(Ctl::A));
    current->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(std::as_const(h.window).record().focus(), std::optional<Ctl>(Ctl::A));

    h.window.showAbout();
    QAccessibleInterface* about =
        QAccessible::queryAccessibleInterface(h.window.window(Form::About));
    QCOMPARE(about->role(), QAccessible::Dialog);
}

}  // namespace tarvik

QTEST_MAIN(tarvik::QtWindowTest)
#include "qt_window_test.moc"
