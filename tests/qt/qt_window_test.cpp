// The Qt window binding against a stand-in for the window logic that logs its events.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "logic/layout.h"
#include "tests/unit/tick_changes.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/qt/text_units.h"
#include "ui/running_window.h"

namespace tarvik {
namespace {

using Log = std::vector<std::string>;

std::string Name(std::optional<Ctl> c) {
    return c ? QualifiedName(*c) : std::string("Tarvik");
}

// Logs every event; the hooks let a test act inside a handler. Its key filter lets digits,
// "." and backspace pass and refuses anything else with a beep.
class EventLog final : public WindowEvents {
  public:
    explicit EventLog(WindowOps& ops) : ops_(ops) {}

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
    void arrowKey(Ctl box, StepDirection d) override {
        log_.push_back("arrow " + Name(box) + (d == StepDirection::Up ? " up" : " down"));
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
    void spin(Ctl spin, StepDirection half) override {
        log_.push_back((half == StepDirection::Up ? "up " : "down ") + Name(spin));
    }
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

// The window with the event log, loaded, shown and with the focus in V. Scripted (no timer
// fires by itself) with the driver's window; in real time with the program's.
template <class Window = QtScriptWindow>
struct Harness {
    Harness() : window(kDefaultScreen) {
        window.attach(events);
        window.start();
        events.take();
    }
    QWidget* widget(Ctl c) const { return window.widget(c); }

    Window window;
    EventLog events{window};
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
    void tabWalksOnlyTheStopsInsideTheWindow();
    void keyboardGoesBackWhenTheFocusIsLeftWhereNoKeyGoes();
    void wheelNotchStepsOnce();
    void textBoxesReadAsOneLineAndAssistiveEditsReturnFirst();
    void settledWindowSleepsUntilAnInput();
    void everyChangeATickMakesKeepsTheWindowAwake();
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
    for (const Ctl c : {Ctl::A, Ctl::W, Ctl::Factor, Ctl::Imped})
        QTest::newRow(Spec(c).name.data()) << static_cast<int>(c);
}

void QtWindowTest::lengthLimitsBindOnlyTheUser() {
    QFETCH(int, box);
    const auto c = static_cast<Ctl>(box);
    const int limit = Spec(c).maxLength;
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
    constexpr bool kActive = true, kInactive = false;
    constexpr bool kBox = true, kNoBox = false;
    constexpr bool kTab = true, kSetFocus = false;
    QTest::newRow("active window") << kActive << kNoBox << kSetFocus;
    QTest::newRow("inactive window") << kInactive << kNoBox << kSetFocus;
    QTest::newRow("box opened on losing the focus") << kActive << kBox << kSetFocus;
    QTest::newRow("box opened, window inactive") << kInactive << kBox << kSetFocus;
    QTest::newRow("user's Tab") << kActive << kNoBox << kTab;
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
    QCOMPARE(h.events.take(), Log{"arrow V up"});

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
// box, not the key filter. A paste is cut to the box's length limit, and undo takes it back
// with the change handling, as it takes back a typed edit.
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
    // A holds as many characters as its limit lets in.
    const std::string held =
        std::string("123456789012345").substr(0, static_cast<std::size_t>(Spec(Ctl::A).maxLength));
    QCOMPARE(h.window.text(Ctl::A), held);
    QCOMPARE(h.events.take(), (Log{"change A " + held, "end A"}));

    QTest::keyClick(h.widget(Ctl::A), Qt::Key_Backspace);
    h.events.take();
    QTest::keyClick(h.widget(Ctl::A), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.window.text(Ctl::A), held);
    QCOMPARE(h.events.take(), (Log{"change A " + held, "end A"}));
    QTest::keyClick(h.widget(Ctl::A), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.window.text(Ctl::A), std::string("1"));
    QCOMPARE(h.events.take(), (Log{"change A 1", "end A"}));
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

namespace {
void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void SizeFor(QtWindow& window, bool wide) {
    const WindowSize size = wide ? kTransformerSize : kCompactSize;
    window.setWidth(Form::Tarvik, size.width);
    window.setHeight(Form::Tarvik, size.height);
}
}  // namespace

// Tab and Shift+Tab reach only the tab stops inside the window: the compact layout cuts off
// the right column (V2, Imped, their spin buttons, CommandSC), which Qt's own order keeps.
void QtWindowTest::tabWalksOnlyTheStopsInsideTheWindow() {
    Harness h;
    Activate(h.window.window(Form::Tarvik));
    struct Step {
        bool wide;
        Ctl from;
        Qt::Key key;
        Ctl to;
    };
    const Step steps[] = {
        {false, Ctl::Factor, Qt::Key_Tab, Ctl::TPh},
        {false, Ctl::TPh, Qt::Key_Backtab, Ctl::Factor},
        {false, Ctl::Trbutton, Qt::Key_Tab, Ctl::VS},
        {false, Ctl::Command3D1, Qt::Key_Tab, Ctl::V},  // round the end, past SPh
        {true, Ctl::Factor, Qt::Key_Tab, Ctl::V2},
        {true, Ctl::Trbutton, Qt::Key_Tab, Ctl::V2S},
        {true, Ctl::Command3D1, Qt::Key_Tab, Ctl::CommandSC},
        {true, Ctl::Command3D2, Qt::Key_Backtab, Ctl::Command1},
    };
    for (const Step& s : steps) {
        SizeFor(h.window, s.wide);
        h.window.userFocus(s.from);
        QTest::keyClick(h.widget(s.from), s.key);
        const std::string seen = Name(std::as_const(h.window).record().focus());
        QVERIFY2(QApplication::focusWidget() == h.widget(s.to),
                 (Name(s.from) + " -> " + Name(s.to) + ", record on " + seen).c_str());
        QCOMPARE(seen, Name(s.to));
    }
}

// A handling that leaves the focus on a control that takes no keys leaves it there for the
// handlers, while the keyboard goes back to the control the user was on, without focus
// handling; a key there goes on at the caret. When that control cannot take it either, the
// next tab stop does.
void QtWindowTest::keyboardGoesBackWhenTheFocusIsLeftWhereNoKeyGoes() {
    Harness h;
    Activate(h.window.window(Form::Tarvik));
    h.window.userFocus(Ctl::A);
    h.window.userSelect(Ctl::A, 2, 0);  // "10|.0"
    h.events.onTick = [&](Ctl) {
        h.window.setFocus(Ctl::Factor);
        h.window.setEnabled(Ctl::Factor, false);
    };
    h.events.take();
    h.window.userTick();
    QCOMPARE(h.events.take(), (Log{"tick Timer1", "lost A", "got Factor"}));
    QCOMPARE(std::as_const(h.window).record().focus(), std::optional<Ctl>(Ctl::Factor));
    QCOMPARE(QApplication::focusWidget(), h.widget(Ctl::A));
    QTest::keyClick(h.widget(Ctl::A), Qt::Key_5);
    QCOMPARE(h.events.take(), (Log{"key passes", "change A 105.0", "end A"}));
    QCOMPARE(std::as_const(h.window).record().focus(), std::optional<Ctl>(Ctl::A));

    h.window.setEnabled(Ctl::Factor, true);
    h.window.userFocus(Ctl::Factor);
    h.window.userTick();
    QCOMPARE(std::as_const(h.window).record().focus(), std::optional<Ctl>(Ctl::Factor));
    QCOMPARE(QApplication::focusWidget(), h.widget(Ctl::TPh));  // V2 and Imped lie outside
}

// One notch of the wheel (120 eighths of a degree) is one step; finer turns add up, and a
// turn back starts afresh.
void QtWindowTest::wheelNotchStepsOnce() {
    Harness h;
    QWidget* spin = h.widget(Ctl::PS);
    const auto turn = [spin](int eighths) {
        const QPointF at = QRectF(spin->rect()).center();
        QWheelEvent e(at, spin->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &e);
    };
    turn(120);
    QCOMPARE(h.events.take(), Log{"up PS"});
    turn(-240);
    QCOMPARE(h.events.take(), (Log{"down PS", "down PS"}));
    turn(60);
    QCOMPARE(h.events.take(), Log{});
    turn(60);
    QCOMPARE(h.events.take(), Log{"up PS"});
    turn(60);
    turn(-120);
    QCOMPARE(h.events.take(), Log{"down PS"});
}

// A screen reader reads a text box through its text interface: one attribute run and one line
// over the whole text at every offset, the end included (a run per character made it drop the
// last one). An edit through the editable-text interface shows at once and returns; its change
// handling follows from the event loop, so that a message box it raises holds no caller.
void QtWindowTest::textBoxesReadAsOneLineAndAssistiveEditsReturnFirst() {
    Harness h;
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(h.widget(Ctl::A));
    QAccessibleTextInterface* text = current->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 4);
    for (const int offset : {0, 3, 4}) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 4));
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("10.0"));
        QCOMPARE(std::pair(start, end), std::pair(0, 4));
    }
    h.window.setSelection(Ctl::A, 0, 4);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 4));
    QCOMPARE(text->text(start, end), QStringLiteral("10.0"));

    current->editableTextInterface()->replaceText(0, 4, QStringLiteral("25"));
    QCOMPARE(h.window.text(Ctl::A), std::string("25"));
    QCOMPARE(h.events.take(), Log{});
    Log changed;
    QVERIFY(QTest::qWaitFor([&] {
        changed = h.events.take();
        return !changed.empty();
    }));
    QCOMPARE(changed, (Log{"change A 25", "end A"}));
}

namespace {
// Ends the period of the running timer, as time would: its tick runs. False when no timer
// runs.
bool FireRunningTimer(QtWindow& w) {
    for (const char* name : {"Timer1", "Timer2"}) {
        auto* t = w.findChild<QTimer*>(QLatin1String(name));
        if (t->isActive()) {
            QTimerEvent period(t->timerId());
            QCoreApplication::sendEvent(t, &period);
            return true;
        }
    }
    return false;
}

// Ticks until the timers have stopped.
int TicksUntilAsleep(QtWindow& w) {
    constexpr int kMost = 40;
    int ticks = 0;
    while (ticks <= kMost && FireRunningTimer(w)) ++ticks;
    return ticks;
}

bool Awake(QtWindow& w) {
    return w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive() ||
           w.findChild<QTimer*>(QStringLiteral("Timer2"))->isActive();
}

void Wheel(QWidget* spin, int eighths) {
    const QPointF at = QRectF(spin->rect()).center();
    QWheelEvent e(at, spin->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &e);
}
}  // namespace

// The program's window with its logic: once a tick has changed nothing, and no result waits to
// be said, its timers stop; every kind of input starts them again.
void QtWindowTest::settledWindowSleepsUntilAnInput() {
    RunningWindow<QtWindow> running(kDefaultScreen);
    QtWindow& w = running.window();
    Activate(w.window(Form::Tarvik));
    QCOMPARE(TicksUntilAsleep(w), 3);  // the first tick fills the results
    const struct {
        const char* name;
        std::function<void()> input;
        int ticks;  // until asleep again
    } cases[] = {
        // A changed result is said after ten quiet ticks; the timers run until then.
        {"a typed digit", [&] { QTest::keyClick(w.widget(Ctl::V), Qt::Key_5); }, 10},
        {"a click on the other phase",
         [&] { QTest::mouseClick(w.widget(Ctl::SPh), Qt::LeftButton); }, 10},
        {"a wheel step on a spin button", [&] { Wheel(w.widget(Ctl::AS), 120); }, 10},
        {"an assistive edit",
         [&] {
             QAccessible::queryAccessibleInterface(w.widget(Ctl::V))
                 ->editableTextInterface()
                 ->replaceText(0, 3, QStringLiteral("400"));
             QCoreApplication::processEvents();
         },
         10},
        {"the pointer over a control",
         [&] {
             QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(w.widget(Ctl::Factor), &move);
         },
         1},
        {"a click into another box",
         [&] { QTest::mouseClick(w.widget(Ctl::Factor), Qt::LeftButton); }, 1},
        // The switch brings results into view, said once they settle.
        {"the layout switch", [&] { QTest::mouseClick(w.widget(Ctl::Trbutton), Qt::LeftButton); },
         10},
        {"About opened", [&] { QTest::mouseClick(w.widget(Ctl::Command3D2), Qt::LeftButton); }, 1},
        {"About closed", [&] { QTest::mouseClick(w.widget(Ctl::AboutCommand3), Qt::LeftButton); },
         1},
    };
    for (const auto& c : cases) {
        QVERIFY2(!Awake(w), c.name);
        c.input();
        QVERIFY2(Awake(w), c.name);
        QCOMPARE(TicksUntilAsleep(w), c.ticks);
    }
}

// The table the in-memory window plays too: every window operation of the Qt binding notes its
// change, and one that leaves the value as it was does not.
void QtWindowTest::everyChangeATickMakesKeepsTheWindowAwake() {
    // The pointer goes back and forth: a move to where it already is is no event.
    std::optional<Ctl> pointAt;
    for (const TickChange& c : EveryTickChange()) {
        pointAt = pointAt ? std::nullopt : std::optional<Ctl>(Ctl::Frame3D1);
        QtScriptWindow window(kDefaultScreen);
        TickOnly events;
        events.state.Voltage = CalcValue::FromText("208");
        window.attach(events, &events.state);
        window.start();
        window.userTick();
        QVERIFY2(window.settled(), c.name.data());
        window.userMouse(pointAt);  // any event wakes it
        QVERIFY2(!window.settled(), c.name.data());
        events.onTick = [&] { c.tick(window, events.state); };
        window.userTick();
        QVERIFY2(window.settled() == c.settles, c.name.data());
    }
}

}  // namespace tarvik

QTEST_MAIN(tarvik::QtWindowTest)
#include "qt_window_test.moc"
