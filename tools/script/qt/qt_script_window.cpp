#include "tools/script/qt/qt_script_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "logic/main_form.h"
#include "ui/control_rules.h"
#include "ui/key_route.h"
#include "ui/qt/about_window.h"
#include "ui/qt/diagram_view.h"
#include "ui/qt/main_window.h"
#include "ui/qt/panels_window.h"
#include "ui/qt/spin_button.h"
#include "ui/qt/text_box.h"
#include "ui/qt/text_units.h"
#include "ui/qt/typed_choice_box.h"

namespace tarvik {

namespace {
constexpr char32_t kEscape = 27;

// Sets a flag for as long as it lives.
class ScopedFlag {
  public:
    // The old value is saved before the new one is set, and the destructor puts that back instead
    // of simply flipping the flag. Nested uses therefore unwind correctly. The flag is held by
    // reference and has to outlive this object.
    ScopedFlag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~ScopedFlag() { flag_ = saved_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
    bool saved_;
};

// The key that types `ch` on a keyboard; keys that type nothing the filter lets pass need
// none.
Qt::Key KeyFor(char32_t ch) {
    // Qt numbers its digit keys consecutively, so '7' becomes Key_0 + 7, which is Key_7.
    if (ch >= U'0' && ch <= U'9') return static_cast<Qt::Key>(Qt::Key_0 + (ch - U'0'));
    switch (ch) {
        case U'.':
            return Qt::Key_Period;
        case U' ':
            return Qt::Key_Space;
        case kBackspace:
            return Qt::Key_Backspace;
        case U'\r':
            return Qt::Key_Return;
        case kEscape:
            return Qt::Key_Escape;
        default:
            // The character is not lost with an unknown key: callers pass it as the text of the
            // event, and that text is what an edit box inserts.
            return Qt::Key_unknown;
    }
}

void KeyClick(QWidget* target, Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::NoModifier);
}
}  // namespace

QtScriptWindow::QtScriptWindow(std::optional<ScreenTwips> screen) : QtWindow(screen) {
    panels().print = [this](const std::string& datedRecord) { printed_ = datedRecord; };
    // No file dialog in a script: it names its files with `save`, `open` and `export`.
    panels().chooseFileInstead = [](FileDialog) { return std::string(); };
}

// Finds points where a click or move lands on the widget itself and not on a child. The scan goes
// row by row from (1, 1) in steps of 2 and leaves out the outermost pixels; a large enough widget
// without children gives (1, 1) and (3, 1) for a count of 2. A widget covered by its children
// gives fewer points or none, and a count of 0 never stops the scan early, so it returns all
// points found.
std::vector<QPoint> QtScriptWindow::OwnAreaPoints(const QWidget* w, std::size_t count) {
    constexpr int kStep = 2;
    std::vector<QPoint> points;
    for (int y = 1; y < w->height() - 1; y += kStep)
        for (int x = 1; x < w->width() - 1; x += kStep)
            if (w->childAt(x, y) == nullptr) {
                points.emplace_back(x, y);
                if (points.size() == count) return points;
            }
    return points;
}

void QtScriptWindow::attach(MainForm& form) {
    QtWindow::attach(form);
    watchState(form.state());
}

void QtScriptWindow::runModal(QMessageBox& box) {
    QTimer::singleShot(0, &box, [this, &box] {
        const QMessageBox::Icon icon = box.icon();
        logMessage({box.text().toStdString(), box.windowTitle().toStdString(),
                    icon == QMessageBox::Warning    ? Icon::Warning
                    : icon == QMessageBox::Question ? Icon::Question
                                                    : Icon::Information});
        if (icon != QMessageBox::Question) {
            box.button(QMessageBox::Ok)->click();
            return;
        }
        // A question takes the script's answer: about unsaved changes, Save, Discard or
        // Cancel; any other question (whether a point that feeds others goes) its Cancel for
        // Cancel and its default answer for anything else.
        const UnsavedAnswer answer = answer_.value_or(UnsavedAnswer::Discard);
        answer_.reset();
        QAbstractButton* chosen =
            answer == UnsavedAnswer::Cancel ? box.button(QMessageBox::Cancel) : nullptr;
        if (chosen == nullptr && answer == UnsavedAnswer::Save)
            chosen = box.button(QMessageBox::Save);
        // Before a file is written over, Save is the button that writes it.
        for (QAbstractButton* b : box.buttons())
            if (chosen == nullptr && answer == UnsavedAnswer::Save &&
                box.buttonRole(b) == QMessageBox::AcceptRole)
                chosen = b;
        if (chosen == nullptr && answer == UnsavedAnswer::Discard)
            chosen = box.button(QMessageBox::Discard);
        if (chosen == nullptr) chosen = box.defaultButton();
        if (chosen != nullptr) chosen->click();
    });
    box.exec();
}

void QtScriptWindow::userSaveStudy(const std::string& path) {
    if (record().ended()) return;
    openPanelsForStudy();
    panels().document().saveTo(path);
}

void QtScriptWindow::userOpenStudy(const std::string& path) {
    if (record().ended()) return;
    openPanelsForStudy();
    panels().document().openFrom(path);
}

void QtScriptWindow::userExport(const std::string& path) {
    if (record().ended()) return;
    openPanelsForStudy();
    panels().document().exportTo(path);
}

std::string QtScriptWindow::panelsTitle() const {
    if (const PanelsWindow* w = panels().window()) return w->windowTitle().toStdString();
    return panels().document().title();
}

// A control that cannot take the focus is ignored, and the focus stays where it was.
void QtScriptWindow::userFocus(Ctl c) {
    if (UserCanFocus(record(), c)) record().dispatch([this, c] { setFocus(c); });
}

void QtScriptWindow::userType(Ctl box, char32_t ch) {
    if (!UserReaches(record(), box)) return;
    if (record().focus() != box) userFocus(box);
    // Moving the focus dispatches into the form, which may have ended it, so this is asked again
    // before a key is sent.
    if (record().ended()) return;
    if (!ReceivesKeys(box)) {
        // No widget a key can reach: only the window's key filter sees it.
        if (MeaningOfKey(record(), box, {.ch = ch}) == KeyMeaning::Filter)
            record().dispatch([this, ch] { record().events().keyPress(ch); });
        return;
    }
    // Conversion from UCS-4 turns a character beyond the 16-bit range into two QChars, where a
    // plain cast would cut it off.
    KeyClick(mainWindow().control(box), KeyFor(ch), QString::fromUcs4(&ch, 1));
}

void QtScriptWindow::userPaste(Ctl box, std::string_view text) {
    if (!UserReaches(record(), box) || Spec(box).kind != Kind::TextBox) return;
    if (record().focus() != box) userFocus(box);
    // Asked after the focus has moved, because the answer depends on the state the focus change
    // leaves behind.
    if (PasteGoesInto(record(), box)) paste(box, std::string(text));
}

// Does not move the focus: a selection for a box without the focus is ignored, and selectionOf
// reports 0, 0 for such a box.
void QtScriptWindow::userSelect(Ctl box, int start, int length) {
    if (record().focus() == box && Spec(box).kind == Kind::TextBox)
        setSelection(box, start, length);
}

void QtScriptWindow::userKeyDown(Ctl box, StepDirection arrow) {
    if (!UserReaches(record(), box)) return;
    if (record().focus() != box) userFocus(box);
    // Only a control that receives keys ever holds the focus.
    if (record().focus() != box || record().ended()) return;
    KeyClick(mainWindow().control(box), arrow == StepDirection::Up ? Qt::Key_Up : Qt::Key_Down,
             QString());
}

// The order is focus first, then the click, as with a real mouse. About's controls skip the focus
// step, and controls that are no buttons, or have no widget, get their click through the form's
// events.
void QtScriptWindow::userClick(Ctl c) {
    if (!record().reachable(c)) return;
    QWidget* w = widget(c);
    const Kind kind = Spec(c).kind;
    if (IsAbout(c)) {
        if (w != nullptr) {
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        } else {
            record().dispatch([this, c] { record().events().aboutClick(c); });
        }
        return;
    }
    if (TakesFocus(c)) record().dispatch([this, c] { setFocus(c); });
    // The focus change above runs form code, and a form that ended there must not receive the
    // click.
    if (record().ended()) return;
    if (!IsButton(c) || w == nullptr) {
        record().dispatch([this, c] { record().events().click(c); });
        return;
    }
    QPoint at = w->rect().center();
    if (kind == Kind::OptionButton) {
        // The indicator, which is inside the clickable part whatever the caption.
        QStyleOptionButton option;
        // The style works out the indicator from this option, so the widget's size and state have
        // to be copied into it first.
        option.initFrom(w);
        at = w->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, w).center();
    }
    {
        // The press gives Qt's focus to the button; the focus handling already ran above.
        const ScopedFlag quiet(translateFocus_, false);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The click may have left Qt's focus on the button while the record names another control. The
    // record decides, so Qt's focus is moved to its holder; if both already agree, nothing is
    // sent.
    if (record().focus() && !record().ended()) {
        QWidget* holder = widget(*record().focus());
        if (holder != nullptr && mainWindow().focusWidget() != holder)
            holder->setFocus(Qt::OtherFocusReason);
    }
}

void QtScriptWindow::userClickAboutBackground() {
    auto* about = static_cast<AboutWindow*>(window(Form::About));
    if (about == nullptr || record().ended()) return;
    // The centre could be covered by a label or button, which would then take the click, so a bare
    // point is looked up. If there is none, no click is sent.
    const std::vector<QPoint> at = OwnAreaPoints(about, 1);
    if (!at.empty()) QTest::mouseClick(about, Qt::LeftButton, Qt::NoModifier, at.front());
}

void QtScriptWindow::userSpin(Ctl spin, StepDirection half) {
    if (!record().reachable(spin) || Spec(spin).kind != Kind::SpinButton) return;
    // The cast relies on the kind checked just above.
    auto* w = static_cast<SpinButton*>(mainWindow().control(spin));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->halfCentre(half));
}

// An empty optional means the form itself, and its bare area is then the target.
void QtScriptWindow::userMouse(std::optional<Ctl> c) {
    if (record().ended() || (c && IsAbout(*c))) return;
    MainWindow& main = mainWindow();
    QWidget* target = c ? main.control(*c) : &main;
    if (target == nullptr) {
        // A timer or a control never shown: nothing to point at.
        record().dispatch([this, c] { record().events().mouseMove(c); });
        return;
    }
    // Two points, so that a move never repeats the pointer's last place: Qt drops a move to
    // where the pointer already is.
    std::vector<QPoint> own = OwnAreaPoints(target, 2);
    if (own.empty()) own.push_back(target->rect().center());
    // If the pointer already rests on the first point, that one is dropped and the second is used.
    // Comparison is in screen coordinates because the pointer may have been over another widget
    // before.
    if (own.size() > 1 && target->mapToGlobal(own.front()) == lastPointer_) own.erase(own.begin());
    const QPoint at = target->mapTo(&main, own.front());
    // The point must lie inside the main window and have exactly this target on top; for the form
    // itself, no child at all. A control hidden behind another one fails the test.
    const bool pointable = target->isVisible() && main.rect().contains(at) &&
                           main.childAt(at) == (c ? target : nullptr);
    if (pointable && main.windowHandle() != nullptr) {
        // Remembered only on this path: the event sent directly further down does not move Qt's
        // pointer.
        lastPointer_ = main.mapToGlobal(at);
        QTest::mouseMove(main.windowHandle(), at);
        return;
    }
    // Outside the client area (the right column of the compact layout) or hidden: no pointer
    // gets there, so the move goes to the control directly.
    QMouseEvent move(QEvent::MouseMove, QPointF(own.front()),
                     QPointF(target->mapToGlobal(own.front())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

void QtScriptWindow::userTick() {
    // Only the timer of the running mode ticks. With no mode running none does, but afterTick() is
    // still called.
    if (const std::optional<RecalcMode> mode = record().runningMode())
        record().tick(TimerOf(*mode));
    afterTick();
}

std::pair<int, int> QtScriptWindow::selectionOf(Ctl box) const {
    if (record().focus() != box || Spec(box).kind != Kind::TextBox) return {0, 0};
    const TextBox* e = textBox(box);
    const QString t = e->text();
    const auto [start, length] = e->currentSelection();
    // Qt counts UTF-16 units while scripts count characters, so both ends are converted and then
    // subtracted. With a, a character of two units and b, a selection from unit 1 of length 2 ends
    // at unit 3, which is character 2, so the result is start 1, length 1.
    const int from = CodePointIndex(t, start);
    return {from, CodePointIndex(t, start + length) - from};
}

std::string QtScriptWindow::windowCaption(Form f) const {
    // While a window does not exist, its fixed caption stands in for the title.
    if (const QWidget* w = window(f)) return w->windowTitle().toStdString();
    return std::string(f == Form::Tarvik ? kMainCaption : kAboutCaption);
}

void QtScriptWindow::userShortcut(MainShortcut shortcut) {
    if (record().ended()) return;
    // A shortcut of the main window works while it is the active window.
    QWidget* main = &mainWindow();
    QApplication::setActiveWindow(main);
    // The key goes to the focused widget as from a keyboard, or to the window itself when nothing
    // in it has the focus.
    QWidget* target = main->focusWidget() != nullptr ? main->focusWidget() : main;
    const Qt::Key key = shortcut == MainShortcut::OpenPanels ? Qt::Key_F : Qt::Key_C;
    QTest::keyClick(target, key, Qt::ControlModifier | Qt::ShiftModifier);
}

void QtScriptWindow::userPanelsType(PanelCtl box, char32_t ch) {
    PanelsWindow* w = panels().window();
    if (w == nullptr) return;
    w->reveal(box);
    if (QComboBox* c = w->combo(box); c != nullptr && TypesIntoList(ch)) {
        c->setFocus(Qt::OtherFocusReason);
        KeyClick(c, KeyFor(ch), QString::fromUcs4(&ch, 1));
        if (c->view()->isVisible()) c->hidePopup();  // Space opened the list: Escape
        return;
    }
    if (w->box(box) == nullptr) return;
    QLineEdit* e = w->box(box);
    e->setFocus(Qt::OtherFocusReason);
    e->end(false);
    KeyClick(e, ch == kBackspace ? Qt::Key_Backspace : KeyFor(ch),
             ch == kBackspace ? QString() : QString::fromUcs4(&ch, 1));
}

void QtScriptWindow::userPanelsKeyboardRests() {
    if (PanelsWindow* w = panels().window())
        for (QWidget* control : w->controls())
            if (auto* c = dynamic_cast<TypedChoiceBox*>(control)) c->list()->endBurst();
}

void QtScriptWindow::userPanelsPaste(PanelCtl box, std::string_view text) {
    PanelsWindow* w = panels().window();
    if (w == nullptr) return;
    auto* e = qobject_cast<QLineEdit*>(w->reveal(box));
    if (e == nullptr) return;
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    e->insert(FromView(text));
}

void QtScriptWindow::userPanelsChoose(PanelCtl combo, std::size_t index) {
    PanelsWindow* w = panels().window();
    if (w == nullptr) return;
    auto* c = qobject_cast<QComboBox*>(w->reveal(combo));
    if (c == nullptr) return;
    c->setFocus(Qt::OtherFocusReason);
    if (c->currentIndex() == static_cast<int>(index)) {
        // The item shown, chosen again: from its open list, as the keys cannot.
        c->showPopup();
        QTest::keyClick(c->view(), Qt::Key_Return);
        return;
    }
    // From the keyboard, as a user without a mouse chooses: Home, then Down to the item.
    QTest::keyClick(c, Qt::Key_Home);
    for (std::size_t i = 0; i < index; ++i) QTest::keyClick(c, Qt::Key_Down);
}

void QtScriptWindow::userPanelsClick(PanelCtl button) {
    PanelsWindow* w = panels().window();
    if (w == nullptr || PanelSpec(button).kind != PanelKind::CommandButton) return;
    QWidget* b = w->reveal(button);
    if (b == nullptr) return;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

std::string QtScriptWindow::panelsTextOf(PanelCtl c) const {
    const PanelsWindow* w = panels().window();
    // Closed, or a point whose row is out of view: what it shows when it comes into view.
    if (w == nullptr || w->control(c) == nullptr) return panels().state().shownText(c);
    if (const QLineEdit* e = w->box(c)) return e->text().toStdString();
    if (const QComboBox* combo = w->combo(c)) return combo->currentText().toStdString();
    if (const QLabel* label = w->label(c)) return label->text().toStdString();
    if (const auto* button = qobject_cast<const QPushButton*>(w->control(c)))
        return button->text().toStdString();
    // The diagram is read as a screen reader reads it: its description.
    if (c.field == PanelField::Diagram) return w->diagram()->accessibleDescription().toStdString();
    return {};
}

// An open box is read from its widget's `invalid` property, which counts as false if it was never
// set. Without such a box, the sheet is asked whether it has a problem with the field.
bool QtScriptWindow::panelsInvalidOf(PanelCtl box) const {
    const PanelsWindow* w = panels().window();
    if (w == nullptr || w->box(box) == nullptr)
        return !panels().state().sheet().problem(box).empty();
    return w->box(box)->property("invalid").toBool();
}

bool QtScriptWindow::panelsEnabledOf(PanelCtl c) const {
    const PanelsWindow* w = panels().window();
    if (w == nullptr || w->control(c) == nullptr) return panels().state().sheet().offered(c);
    return w->control(c)->isEnabled();
}

std::string QtScriptWindow::clipboardText() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace tarvik
