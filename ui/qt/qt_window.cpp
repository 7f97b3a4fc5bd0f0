#include "ui/qt/qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "core/utf8.h"
#include "logic/main_form.h"
#include "logic/results_line.h"
#include "logic/window_helpers.h"
#include "study/study_snapshot.h"
#include "ui/control_rules.h"
#include "ui/key_route.h"
#include "ui/qt/about_window.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/announcer.h"
#include "ui/qt/control_factory.h"
#include "ui/qt/focus_reporting.h"
#include "ui/qt/look.h"
#include "ui/qt/main_window.h"
#include "ui/qt/panels_window.h"
#include "ui/qt/spin_button.h"
#include "ui/qt/text_box.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/text_splice.h"

namespace tarvik {

namespace {
constexpr int kTimerPeriodMs = 100;

std::size_t TimerIndex(Ctl timer) {
    return timer == Ctl::Timer1 ? 0 : 1;
}

// Focus the user gives: the mouse, Tab, Backtab, a shortcut, or an assistive tool's focus
// action (which Qt reports as "other"). Focus that follows window activation or a popup is
// not a move of the user's.
bool IsUserFocusReason(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

// Cut, copy, paste, undo, redo and select-all work in a text box as in any Qt field; they
// are editing commands, not characters for the key filter.
bool IsEditingShortcut(const QKeyEvent* e) {
    for (const QKeySequence::StandardKey k :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::SelectAll})
        if (e->matches(k)) return true;
    return false;
}

// Tab or Shift+Tab without Ctrl or Alt: true going forward, false going back.
std::optional<bool> TabDirection(const QKeyEvent* e) {
    const int key = e->key();
    if ((key != Qt::Key_Tab && key != Qt::Key_Backtab) ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
        return std::nullopt;
    return key == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier) == 0;
}

// The keys the window's key route reads by name; any other key is read by what it types.
constexpr std::array<std::pair<int, KeyStroke::Kind>, 5> kNamedKeys{{
    {Qt::Key_Up, KeyStroke::Kind::Up},
    {Qt::Key_Down, KeyStroke::Kind::Down},
    {Qt::Key_Left, KeyStroke::Kind::Left},
    {Qt::Key_Right, KeyStroke::Kind::Right},
    {Qt::Key_Delete, KeyStroke::Kind::Other},
}};

// The key as the window's key route reads it.
KeyStroke StrokeOf(const QKeyEvent* e) {
    KeyStroke stroke{.repeat = e->isAutoRepeat()};
    for (const auto& [key, kind] : kNamedKeys)
        if (e->key() == key) {
            stroke.kind = kind;
            return stroke;
        }
    const QList<uint> typed = e->text().toUcs4();
    if (typed.isEmpty()) {
        stroke.kind = KeyStroke::Kind::Other;  // no character typed
        return stroke;
    }
    stroke.ch = static_cast<char32_t>(typed.front());
    stroke.alone =
        typed.size() == 1 && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    return stroke;
}

// The accessible interfaces are in place before the first control is built.
std::unique_ptr<MainWindow> BuildMainWindow() {
    InstallAccessibility();
    return std::make_unique<MainWindow>();
}

}  // namespace

QtWindow::QtWindow(std::optional<ScreenTwips> screen)
    : screen_(screen), main_(BuildMainWindow()), announcer_(new Announcer(main_.get())) {
    for (const ControlSpec& spec : kControls) {
        const std::size_t i = Index(spec.id);
        captions_[i] = std::string(spec.initial);
        if (spec.kind == Kind::TextBox) shownTexts_[i] = std::string(spec.initial);
    }
    for (const Ctl timer : {Ctl::Timer1, Ctl::Timer2}) {
        auto* t = new QTimer(this);
        t->setObjectName(FromView(Spec(timer).name));
        t->setInterval(kTimerPeriodMs);
        QObject::connect(t, &QTimer::timeout, this, [this, timer] { onTimer(timer); });
        timers_[TimerIndex(timer)] = t;
    }
    wireMainWindow();
    wirePanels();
    // The keyboard goes back where the record sends it; the focus event this causes is not
    // the user's, and the guard drops it.
    record_.followKeys([this](Ctl c) {
        QWidget* w = main_->control(c);
        if (w != nullptr && main_->focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
    });
    // A sentence for the screen reader is said wherever the focus is; a screen reader reads
    // the field a step brings the focus to by itself, and hears only the rest.
    record_.onSay([this](const std::string& sentence,
                         const std::optional<WindowRecord::SteppedValue>& value) {
        const std::string& said = value && readsItself(*value) ? value->rest : sentence;
        if (!said.empty()) announcer_->say(FromView(said));
    });
    // A settled window's timers sleep (see onTimer); any event starts them again.
    record_.onWake([this] {
        if (started_)
            for (const Ctl timer : {Ctl::Timer1, Ctl::Timer2}) timerChanged(timer);
    });
}

QtWindow::~QtWindow() {
    record_.end();
    for (QTimer* t : timers_) t->stop();
    delete about_.data();
}

void QtWindow::wireMainWindow() {
    main_->installEventFilter(this);
    for (const ControlSpec& spec : kControls) {
        if (spec.form != Form::Tarvik) continue;
        QWidget* w = main_->control(spec.id);
        if (w == nullptr) continue;
        w->installEventFilter(this);
        const Ctl c = spec.id;
        auto focusIn = [this, c](Qt::FocusReason reason) { onUserFocusIn(c, reason); };
        switch (spec.kind) {
            case Kind::TextBox: {
                auto* box = static_cast<TextBox*>(w);
                box->onFocusIn = focusIn;
                box->onPaste = [this, c](const QString& text) {
                    if (record_.focus() != c && !record_.handling() && !record_.ended())
                        record_.dispatch([this, c] { setFocus(c); });
                    if (PasteGoesInto(record_, c)) paste(c, text.toStdString());
                };
                QObject::connect(box, &QLineEdit::textChanged, this,
                                 [this, c] { onTextEdited(c); });
                // The caller on the bus gets its answer first; a message box that the change
                // handling raises would otherwise hold it.
                box->onAssistiveEdit = [this, c] {
                    QMetaObject::invokeMethod(
                        this, [this, c] { onTextEdited(c); }, Qt::QueuedConnection);
                };
                break;
            }
            case Kind::CommandButton: {
                auto* button = static_cast<CommandButton*>(w);
                button->onFocusIn = focusIn;
                QObject::connect(button, &QAbstractButton::clicked, this, [this, c] {
                    record_.input(c, UserInput::Press, [this, c] { record_.events().click(c); });
                });
                break;
            }
            case Kind::OptionButton: {
                auto* option = static_cast<OptionButton*>(w);
                option->onFocusIn = focusIn;
                QObject::connect(option, &QAbstractButton::toggled, this,
                                 [this, c](bool on) { onOptionToggled(c, on); });
                QObject::connect(option, &QAbstractButton::clicked, this, [this, c] {
                    toggledAlone_.reset();
                    record_.input(c, UserInput::Press, [this, c] { record_.events().click(c); });
                });
                break;
            }
            case Kind::SpinButton: {
                auto* spin = static_cast<SpinButton*>(w);
                spin->onFocusIn = focusIn;
                spin->onStep = [this, c](StepDirection direction) {
                    record_.input(c, UserInput::Step,
                                  [this, c, direction] { record_.events().spin(c, direction); });
                };
                break;
            }
            default:
                break;
        }
    }
}

void QtWindow::wirePanels() {
    QPushButton* button = panelsButton();
    button->setToolTip(FromView(kPanelsButton.description));
    button->setAccessibleDescription(FromView(kPanelsButton.description));
    auto* open = new QShortcut(QKeySequence(FromView(kPanelsButton.shortcut)), main_.get());
    QObject::connect(open, &QShortcut::activated, this, [this] { openPanels(); });
    auto* copy = new QShortcut(QKeySequence(FromView(kCopyResultsShortcut)), main_.get());
    QObject::connect(copy, &QShortcut::activated, this, [this] { copyResults(); });
    // The panels window's results are said after the main window's quiet ticks.
    panels_.onInput = [this] { record_.keepTicking(); };
}

void QtWindow::openPanels() {
    if (record_.ended() || record_.handling()) return;
    showPanels();
}

void QtWindow::showPanels() {
    panels_.open(record_.geometry(Form::Tarvik), screenWidth(), screenHeight());
}

QPushButton* QtWindow::panelsButton() const {
    return static_cast<QPushButton*>(main_->control(Ctl::PanelsButton));
}

void QtWindow::copyResults() {
    if (record_.ended() || record_.handling()) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(ResultsLine(*this)));
    record_.resultsCopied();
}

void QtWindow::attach(WindowEvents& events, const CalcState* state) {
    record_.attach(events, state);
}

void QtWindow::attach(MainForm& form) {
    record_.attach(form, &form.state());
    panels_.state().readFrom([&form] { return form.figures(); });
    panels_.runModal = [this](QMessageBox& box) { runModal(box); };
    panels_.document().readFrom([this] { return StudyOf(panels_.state().sheet()); });
    // A study given back opens the window beside the main window as it stands.
    panels_.openBesideMainWindow = [this] { showPanels(); };
}

void QtWindow::clickAsUser(Ctl c) {
    auto* button = qobject_cast<QAbstractButton*>(main_->control(c));
    if (button == nullptr || !record_.reachable(c)) return;
    if (TakesFocus(c)) record_.dispatch([this, c] { setFocus(c); });
    button->click();
}

void QtWindow::openPanelsForStudy() {
    if (panels_.state().isOpen()) return;
    if (!IsTransformerLayout(*this)) clickAsUser(Ctl::Trbutton);
    openPanels();
}

void QtWindow::openStudy(const std::string& path) {
    // Read into the panels window before it is built: it opens filled, with a few events on
    // the accessibility bus instead of a flood of changes a screen reader would drop its
    // notifications in. What it did is said once its results have settled.
    if (!panels_.state().isOpen()) panels_.document().openFrom(path);
    const bool opened = panels_.state().isOpen();
    openPanelsForStudy();
    if (opened) panels_.document().openFrom(path);
}

void QtWindow::offerRecovery() {
    panels_.document().offerRecovery();
}

void QtWindow::start() {
    record_.dispatch([this] { record_.events().load(); });
    if (record_.ended()) return;
    main_->show();
    record_.dispatch([this] { setFocus(Ctl::V); });
    started_ = true;
    for (const Ctl timer : {Ctl::Timer1, Ctl::Timer2}) timerChanged(timer);
}

QWidget* QtWindow::widget(Ctl c) const {
    if (IsAbout(c)) return about_ ? about_->control(c) : nullptr;
    return main_->control(c);
}

QWidget* QtWindow::window(Form f) const {
    if (f == Form::Tarvik) return main_.get();
    return about_.data();
}

TextBox* QtWindow::textBox(Ctl box) const {
    return static_cast<TextBox*>(main_->control(box));
}

std::optional<Ctl> QtWindow::controlOf(const QObject* o) const {
    for (const ControlSpec& spec : kControls)
        if (spec.form == Form::Tarvik && main_->control(spec.id) == o) return spec.id;
    return std::nullopt;
}

// The recalculation ticks read and set texts ten times a second; a text that stays as it is
// costs no conversion, no allocation and no update of the widget.
std::string QtWindow::text(Ctl box) const {
    return ToUtf8(textBox(box)->text());
}

void QtWindow::setText(Ctl box, std::string_view text) {
    TextBox* e = textBox(box);
    if (Shows(e->text(), text)) return;
    // The new value of a stepped field is said by the step itself, with its unit.
    e->setTextFromCode(FromView(text), record_.sayingValueOf() != box);
    record_.noteChange();
    shownTexts_[Index(box)] = e->text().toStdString();
    record_.shown(box, shownTexts_[Index(box)]);
    if (record_.attached()) record_.events().change(box);
}

std::string QtWindow::caption(Ctl c) const {
    const QWidget* w = widget(c);
    if (w == nullptr) return captions_[Index(c)];
    switch (Spec(c).kind) {
        case Kind::Label:
            return static_cast<const QLabel*>(w)->text().toStdString();
        case Kind::CommandButton:
        case Kind::OptionButton:
            return static_cast<const QAbstractButton*>(w)->text().toStdString();
        case Kind::Frame:
            return static_cast<const QGroupBox*>(w)->title().toStdString();
        case Kind::TextBox:
            return text(c);
        default:
            return captions_[Index(c)];
    }
}

void QtWindow::setCaption(Ctl c, std::string_view caption) {
    // A widget always shows its control's caption: an unchanged caption changes nothing, so
    // it is neither repainted nor announced.
    std::string& held = captions_[Index(c)];
    if (held == caption) return;
    record_.noteChange();
    record_.shown(c, caption);
    held.assign(caption);
    const QString shown = FromView(caption);
    // Also for a control without a widget: another control's description may quote it.
    UpdateAccessibleTextsQuoting(c, shown, [this](Ctl quoting) { return widget(quoting); });
    QWidget* w = widget(c);
    if (w == nullptr) return;
    switch (Spec(c).kind) {
        case Kind::Label:
            static_cast<QLabel*>(w)->setText(shown);
            break;
        case Kind::CommandButton:
        case Kind::OptionButton:
            static_cast<QAbstractButton*>(w)->setText(shown);
            break;
        case Kind::Frame:
            static_cast<QGroupBox*>(w)->setTitle(shown);
            break;
        default:
            return;
    }
    UpdateAccessibleName(c, w, shown);
}

void QtWindow::setFocus(Ctl c) {
    // The selections the focus handlers set are read with the focus, not ahead of it.
    const TextBox::FocusMove move;
    // Qt's focus follows the record; the focus events this causes are not the user's.
    record_.moveFocus(c, [this, c] {
        if (QWidget* w = widget(c)) w->setFocus(Qt::OtherFocusReason);
    });
}

void QtWindow::setSelection(Ctl box, int start, int length) {
    TextBox* e = textBox(box);
    const QString t = e->text();
    const int size = CodePointCount(t);
    const int from = std::clamp(start, 0, size);
    const int count = std::clamp(length, 0, size - from);
    const int from16 = Utf16Index(t, from);
    const std::pair<int, int> selection{from16, Utf16Index(t, from + count) - from16};
    if (e->currentSelection() != selection) record_.noteChange();
    // The new value a step selects is said by the step itself.
    e->setSelectionFromCode(selection.first, selection.second, record_.sayingValueOf() != box);
}

void QtWindow::keepFocusOff(QWidget* leaving) {
    QWidget* now = main_->focusWidget();
    if (now != nullptr && now != leaving) now->clearFocus();
}

void QtWindow::setReachable(Ctl c, bool on, void (QWidget::*apply)(bool)) {
    QWidget* w = main_->control(c);
    if (w == nullptr) return;
    const bool held = main_->focusWidget() == w;
    (w->*apply)(on);
    if (held && !on) keepFocusOff(w);
}

void QtWindow::setEnabled(Ctl box, bool enabled) {
    record_.setEnabled(box, enabled);
    setReachable(box, enabled, &QWidget::setEnabled);
}

void QtWindow::setVisible(Ctl c, bool visible) {
    record_.setVisible(c, visible);
    setReachable(c, visible, &QWidget::setVisible);
}

void QtWindow::setTabStop(Ctl box, bool tabStop) {
    record_.setTabStop(box, tabStop);
    if (QWidget* w = main_->control(box))
        w->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void QtWindow::setForeColor(Ctl label, Rgb color) {
    record_.setColor(label, color);
    if (QWidget* w = widget(label)) SetForeColor(w, color);
}

void QtWindow::setTimerEnabled(Ctl timer, bool enabled) {
    record_.setEnabled(timer, enabled);
    if (started_) timerChanged(timer);
}

void QtWindow::timerChanged(Ctl timer) {
    QTimer* t = timers_[TimerIndex(timer)];
    if (!record_.enabled(timer)) {
        t->stop();
    } else if (!t->isActive()) {
        t->start();
    }
}

void QtWindow::applySize(Form f) {
    const WindowGeometry& g = record_.geometry(f);
    if (f == Form::Tarvik) {
        main_->setOuterSize(g.width, g.height);
    } else if (about_) {
        about_->setOuterSize(g.width, g.height);
    }
}

void QtWindow::setWidth(Form f, int twips) {
    record_.setWidth(f, twips);
    applySize(f);
}

void QtWindow::setHeight(Form f, int twips) {
    record_.setHeight(f, twips);
    applySize(f);
}

void QtWindow::move(Form f, int left, int top) {
    record_.move(f, left, top);
    if (QWidget* w = window(f)) w->move(ToPixels(left), ToPixels(top));
}

int QtWindow::screenWidth() const {
    if (screen_) return screen_->width;
    return QGuiApplication::primaryScreen()->size().width() * kTwipsPerPixel;
}

int QtWindow::screenHeight() const {
    if (screen_) return screen_->height;
    return QGuiApplication::primaryScreen()->size().height() * kTwipsPerPixel;
}

void QtWindow::messageBox(std::string_view text, Icon icon, std::string_view title) {
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    FromView(title), FromView(text), QMessageBox::Ok, main_.get());
    box.setTextFormat(Qt::PlainText);
    record_.noteChange();
    const QPointer<QWidget> active = QApplication::activeWindow();
    // The nested event loop delivers timers and input too: the record's guard drops them,
    // since this handler is still running.
    runModal(box);
    if (active && !record_.ended()) active->activateWindow();
}

void QtWindow::runModal(QMessageBox& box) {
    box.exec();
}

void QtWindow::beep() {
    record_.noteChange();
    ringBell();
}

void QtWindow::ringBell() {
    QApplication::beep();
}

bool QtWindow::isSelected(Ctl option) const {
    return static_cast<const QRadioButton*>(main_->control(option))->isChecked();
}

void QtWindow::createAbout() {
    about_ = new AboutWindow();
    about_->onClick = [this](std::optional<Ctl> c) {
        record_.dispatch([this, c] { record_.events().aboutClick(c); });
    };
    about_->onSystemClose = [this] {
        if (record_.aboutClosing()) return;
        if (!record_.dispatch([this] { closeAbout(); }) && about_) {
            // Closed while no handler may run (the program is ending): no unload.
            about_->deleteLater();
            about_ = nullptr;
            record_.forgetAbout();
        }
    };
    for (const ControlSpec& spec : kControls)
        if (spec.form == Form::About && spec.kind == Kind::Label) {
            if (QWidget* w = about_->control(spec.id)) {
                static_cast<QLabel*>(w)->setText(FromView(captions_[Index(spec.id)]));
                SetForeColor(w, record_.color(spec.id));
            }
        }
}

void QtWindow::showAbout() {
    if (about_) {
        about_->raise();
        about_->activateWindow();
        return;
    }
    record_.openAbout([this] {
        createAbout();
        applySize(Form::About);
    });
    if (about_) about_->show();
}

void QtWindow::closeAbout() {
    record_.closeAbout([this] {
        about_->hide();
        // The click that closes it may come from one of its own controls.
        about_->deleteLater();
        about_ = nullptr;
    });
    leaveWhenNoWindowIsOpen();
}

void QtWindow::leaveWhenNoWindowIsOpen() {
    if (!about_ && !main_->isVisible()) endProgram();
}

void QtWindow::endProgram() {
    if (!panels_.document().mayEnd()) return;
    record_.end();
    for (QTimer* t : timers_) t->stop();
    panels_.close();
    leave();
}

void QtWindow::leave() {
    if (about_) about_->hide();
    main_->hide();
    QCoreApplication::quit();
}

void QtWindow::onUserFocusIn(Ctl c, Qt::FocusReason reason) {
    if (record_.ended() || !translateFocus_ || !IsUserFocusReason(reason)) return;
    record_.dispatch([this, c] { setFocus(c); });
}

void QtWindow::onTextEdited(Ctl box) {
    if (record_.ended()) return;
    std::string now = textBox(box)->text().toStdString();
    if (now == shownTexts_[Index(box)]) return;
    shownTexts_[Index(box)] = std::move(now);
    record_.shown(box, shownTexts_[Index(box)]);
    record_.input(box, UserInput::Edit, [this, box] { record_.events().change(box); });
}

// An option checked without a click (an assistive tool's toggle action) still runs the click
// handling, once control is back in the event loop. A click that follows the check at once
// (mouse, Space) runs it instead.
void QtWindow::onOptionToggled(Ctl option, bool on) {
    if (!on || record_.handling()) return;
    toggledAlone_ = option;
    QMetaObject::invokeMethod(
        this,
        [this, option] {
            if (toggledAlone_ != option) return;
            toggledAlone_.reset();
            selectOption(option);
        },
        Qt::QueuedConnection);
}

void QtWindow::selectOption(Ctl option) {
    record_.selectOption(
        option, [this, option] { setFocus(option); },
        [this, option] {
            // Checked quietly: the toggle is this selection, not an assistive tool's.
            const QSignalBlocker quietThree(main_->control(Ctl::TPh));
            const QSignalBlocker quietOne(main_->control(Ctl::SPh));
            static_cast<QRadioButton*>(main_->control(option))->setChecked(true);
        });
}

void QtWindow::afterTick() {
    if (!record_.speechHeld()) panels_.tick();
    // Settled: the study as it now stands is what a crash would leave to restore.
    if (record_.settled() && !panels_.state().speechPending()) panels_.document().settled();
}

void QtWindow::onTimer(Ctl timer) {
    // A message box or file dialog over either window (the panels window's run in a nested
    // loop that the ticks go on in) holds the results still to be said.
    record_.holdSpeech(QApplication::activeModalWidget() != nullptr);
    if (!record_.tick(timer)) return;
    // The panels window only reads the main window: what it shows is no change of the main
    // window's, and a settled main window gives it nothing new.
    afterTick();
    // Settled, and no result of either window waits for its quiet ticks: the timers sleep
    // until an event.
    if (record_.settled() && !record_.speechPending() && !panels_.state().speechPending())
        for (QTimer* t : timers_) t->stop();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (record_.ended()) return false;
    if (event->type() == QEvent::Close && watched == main_.get()) {
        // A study with unsaved changes is asked about first; Cancel keeps the window open.
        if (!panels_.document().mayEnd()) {
            event->ignore();
            return true;
        }
        // Closed by the system: its timers end with it; an open About window stays, and the
        // program ends with the last window.
        started_ = false;
        for (QTimer* t : timers_) t->stop();
        panels_.close();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == main_.get()) {
            record_.dispatch([this] { record_.events().mouseMove(std::nullopt); });
        } else if (const std::optional<Ctl> c = controlOf(watched)) {
            record_.dispatch([this, c] { record_.events().mouseMove(c); });
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched != main_.get()) {
        const std::optional<Ctl> c = controlOf(watched);
        if (c && ReceivesKeys(*c))
            return filterKey(*c, static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyPress && watched == main_.get()) {
        // No control holds Qt's focus: Tab and Shift+Tab still walk the tab stops.
        const std::optional<bool> forward = TabDirection(static_cast<QKeyEvent*>(event));
        if (forward && !record_.handling()) {
            tabFrom(record_.keyHolder(), *forward);
            return true;
        }
    }
    return false;
}

bool QtWindow::filterKey(Ctl c, QWidget* target, QKeyEvent* e) {
    // No key reaches a control while a handler runs.
    if (record_.handling()) return true;
    const int key = e->key();
    if (const std::optional<bool> forward = TabDirection(e)) {
        tabFrom(c, *forward);
        return true;
    }
    // A key in a control that Qt focused without a focus event the binding saw: the user is
    // there, so the record moves there first; quietly when the keyboard went back there.
    if (record_.focus() != c && target == QApplication::focusWidget() && !record_.joinKeys(c))
        record_.dispatch([this, c] { setFocus(c); });

    const Kind kind = Spec(c).kind;
    if (kind == Kind::TextBox && IsEditingShortcut(e)) return false;
    const QString typed = e->text();
    switch (MeaningOfKey(record_, c, StrokeOf(e))) {
        case KeyMeaning::Toolkit:
            return false;
        case KeyMeaning::SelectOther:
            selectOption(*OtherOption(c));
            return true;
        case KeyMeaning::Step:
            record_.input(c, UserInput::Step, [this, c, key] {
                record_.events().arrowKey(
                    c, key == Qt::Key_Up ? StepDirection::Up : StepDirection::Down);
            });
            // A command button would move the focus; the other controls ignore the arrows.
            return kind == Kind::CommandButton;
        case KeyMeaning::Press:
            static_cast<QAbstractButton*>(target)->click();
            return true;
        case KeyMeaning::Filter:
            break;
        default:
            return true;
    }
    for (const char32_t ch : typed.toUcs4()) {
        bool passes = false;
        if (!record_.dispatch([this, ch, &passes] { passes = record_.events().keyPress(ch); }) ||
            !passes)
            return true;
    }
    // Only a text box takes the characters; any other control has neither text nor selection.
    TextBox* box = kind == Kind::TextBox ? textBox(c) : nullptr;
    const auto [start16, length16] = box != nullptr ? box->currentSelection() : std::pair{0, 0};
    const QString t = box != nullptr ? box->text() : QString();
    const int start = CodePointIndex(t, start16);
    if (EntryMeaning(record_, c, t.toStdString(), start,
                     CodePointIndex(t, start16 + length16) - start,
                     typed.toStdString()) != KeyMeaning::Insert)
        return true;
    // The line edit inserts it, into the selection the box kept aside.
    box->restoreSelection();
    return false;
}

bool QtWindow::readsItself(const WindowRecord::SteppedValue& value) const {
    // The focus came with the step: the screen reader reads the field as it enters it. In a
    // field it was in, it hears nothing of the new text (the box does not report it).
    QWidget* w = main_->control(value.field);
    return w != nullptr && main_->focusWidget() == w && !value.keysWereThere;
}

void QtWindow::tabFrom(std::optional<Ctl> from, bool forward) {
    const std::optional<Ctl> next =
        record_.nextTabStop(from, forward, isSelected(Ctl::SPh) ? Ctl::SPh : Ctl::TPh);
    if (!next) return;
    if (QWidget* w = main_->control(*next))
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void QtWindow::paste(Ctl box, const std::string& insert) {
    TextBox* e = textBox(box);
    e->restoreSelection();
    const QString shown = e->text();
    const std::string current = shown.toStdString();
    const auto [start16, length16] = e->currentSelection();
    const int start = CodePointIndex(shown, start16);
    const std::optional<Splice> edit =
        SpliceSelection(current, start, CodePointIndex(shown, start16 + length16) - start, insert,
                        Spec(box).maxLength, Entry::Pasted);
    if (edit->text == current) {
        e->setSelectionFromCode(Utf16Index(shown, edit->caret), 0);
        return;
    }
    const QString nextShown = FromView(edit->text);
    e->replaceAsEdit(nextShown);
    e->setSelectionFromCode(Utf16Index(nextShown, edit->caret), 0);
    shownTexts_[Index(box)] = e->text().toStdString();
    record_.shown(box, shownTexts_[Index(box)]);
    record_.input(box, UserInput::Edit, [this, box] { record_.events().change(box); });
}

}  // namespace tarvik
