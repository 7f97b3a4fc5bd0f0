#include "ui/qt/qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "core/number_text.h"
#include "ui/qt/about_window.h"
#include "ui/qt/control_factory.h"
#include "ui/qt/control_kinds.h"
#include "ui/qt/focus_reporting.h"
#include "ui/qt/label.h"
#include "ui/qt/main_window.h"
#include "ui/qt/spin_button.h"
#include "ui/qt/text_box.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/utf8_edit.h"

namespace tarvik {

namespace {
constexpr int kTimerPeriodMs = 100;
constexpr char32_t kBackspace = 8;

std::size_t TimerIndex(Ctl timer) {
    return timer == Ctl::Timer1 ? 0 : 1;
}

bool IsUserFocusReason(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}
}  // namespace

QtWindow::QtWindow() : QtWindow(Options{}) {}

QtWindow::QtWindow(Options options) : options_(options), main_(std::make_unique<MainWindow>()) {
    for (const ControlSpec& spec : kControls) {
        const std::size_t i = Index(spec.id);
        colors_[i] = spec.color;
        captions_[i] = std::string(spec.initial);
        if (spec.kind == Kind::Timer) timerEnabled_[i] = spec.enabled;
        if (spec.kind == Kind::TextBox) shownTexts_[i] = std::string(spec.initial);
    }
    aboutGeometry_.width = kAboutSize.width;
    aboutGeometry_.height = kAboutSize.height;
    for (const Ctl timer : {Ctl::Timer1, Ctl::Timer2}) {
        auto* t = new QTimer(this);
        t->setObjectName(FromView(Spec(timer).name));
        t->setInterval(kTimerPeriodMs);
        QObject::connect(t, &QTimer::timeout, this, [this, timer] { onTimer(timer); });
        timers_[TimerIndex(timer)] = t;
    }
    wireMainWindow();
}

QtWindow::~QtWindow() {
    ended_ = true;
    events_ = nullptr;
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
        auto click = [this, c] { dispatch([this, c] { events_->click(c); }); };
        switch (spec.kind) {
            case Kind::TextBox: {
                auto* box = static_cast<TextBox*>(w);
                box->onFocusIn = focusIn;
                box->onPaste = [this, c](const QString& text) {
                    if (ended_ || depth_ > 0) return;
                    if (focus_ != c) dispatch([this, c] { setFocus(c); });
                    if (focus_ == c) paste(c, text.toStdString());
                };
                QObject::connect(box, &QLineEdit::textChanged, this,
                                 [this, c] { onTextEdited(c); });
                break;
            }
            case Kind::CommandButton: {
                auto* button = static_cast<CommandButton*>(w);
                button->onFocusIn = focusIn;
                QObject::connect(button, &QAbstractButton::clicked, this, click);
                break;
            }
            case Kind::OptionButton: {
                auto* option = static_cast<OptionButton*>(w);
                option->onFocusIn = focusIn;
                QObject::connect(option, &QAbstractButton::clicked, this, click);
                break;
            }
            case Kind::SpinButton: {
                auto* spin = static_cast<SpinButton*>(w);
                spin->onFocusIn = focusIn;
                spin->onStep = [this, c](bool up) {
                    dispatch([this, c, up] {
                        if (up) {
                            events_->spinUp(c);
                        } else {
                            events_->spinDown(c);
                        }
                    });
                };
                break;
            }
            default:
                break;
        }
    }
}

void QtWindow::attach(WindowEvents& events, const CalcState& state) {
    events_ = &events;
    state_ = &state;
}

void QtWindow::start() {
    dispatch([this] { events_->load(); });
    if (ended_) return;
    main_->show();
    dispatch([this] { setFocus(Ctl::V); });
    if (options_.input != nullptr) return;
    started_ = true;
    for (const Ctl timer : {Ctl::Timer1, Ctl::Timer2})
        if (timerEnabled_[Index(timer)]) timers_[TimerIndex(timer)]->start();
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

std::string QtWindow::text(Ctl box) const {
    return textBox(box)->text().toStdString();
}

void QtWindow::setText(Ctl box, std::string_view text) {
    TextBox* e = textBox(box);
    const QString next = FromView(text);
    if (e->text() == next) return;
    e->setTextFromCode(next);
    shownTexts_[Index(box)] = e->text().toStdString();
    if (events_ != nullptr) events_->change(box);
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
    captions_[Index(c)] = std::string(caption);
    QWidget* w = widget(c);
    if (w == nullptr) return;
    const QString shown = FromView(caption);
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
    if (focus_ == c) return;
    const std::optional<Ctl> previous = focus_;
    focus_ = c;
    // Qt's focus follows the record; the focus events this causes are not the user's.
    if (QWidget* w = widget(c)) w->setFocus(Qt::OtherFocusReason);
    if (previous) events_->lostFocus(*previous);
    // A lose-focus handler that moved the focus elsewhere has the last word.
    if (focus_ == c) events_->gotFocus(c);
}

void QtWindow::setSelection(Ctl box, int start, int length) {
    TextBox* e = textBox(box);
    const QString t = e->text();
    const int size = CodePointCount(t);
    const int from = std::clamp(start, 0, size);
    const int count = std::clamp(length, 0, size - from);
    const int from16 = Utf16Index(t, from);
    e->setSelectionFromCode(from16, Utf16Index(t, from + count) - from16);
}

void QtWindow::keepFocusOff(QWidget* leaving) {
    QWidget* now = main_->focusWidget();
    if (now != nullptr && now != leaving) now->clearFocus();
}

void QtWindow::setEnabled(Ctl box, bool enabled) {
    QWidget* w = main_->control(box);
    if (w == nullptr) return;
    const bool held = main_->focusWidget() == w;
    w->setEnabled(enabled);
    if (held && !enabled) keepFocusOff(w);
}

void QtWindow::setVisible(Ctl spin, bool visible) {
    QWidget* w = main_->control(spin);
    if (w == nullptr) return;
    const bool held = main_->focusWidget() == w;
    w->setVisible(visible);
    if (held && !visible) keepFocusOff(w);
}

void QtWindow::setTabStop(Ctl box, bool tabStop) {
    if (QWidget* w = main_->control(box))
        w->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void QtWindow::setForeColor(Ctl label, Rgb color) {
    colors_[Index(label)] = color;
    if (QWidget* w = widget(label)) SetForeColor(w, color);
}

bool QtWindow::timerEnabled(Ctl timer) const {
    return timerEnabled_[Index(timer)];
}

void QtWindow::setTimerEnabled(Ctl timer, bool enabled) {
    timerEnabled_[Index(timer)] = enabled;
    // In script mode time passes only when the script says so.
    if (options_.input != nullptr || !started_) return;
    QTimer* t = timers_[TimerIndex(timer)];
    if (!enabled) {
        t->stop();
    } else if (!t->isActive()) {
        t->start();
    }
}

void QtWindow::applySize(Form f) {
    const Geometry& g = geometry(f);
    if (f == Form::Tarvik) {
        main_->setOuterSize(g.width, g.height);
    } else if (about_) {
        about_->setOuterSize(g.width, g.height);
    }
}

void QtWindow::setWidth(Form f, int twips) {
    geometry(f).width = twips;
    applySize(f);
}

void QtWindow::setHeight(Form f, int twips) {
    geometry(f).height = twips;
    applySize(f);
}

void QtWindow::move(Form f, int left, int top) {
    geometry(f).left = left;
    geometry(f).top = top;
    if (QWidget* w = window(f)) w->move(ToPixels(left), ToPixels(top));
}

int QtWindow::screenWidth() const {
    if (options_.screen) return options_.screen->width;
    return QGuiApplication::primaryScreen()->size().width() * kTwipsPerPixel;
}

int QtWindow::screenHeight() const {
    if (options_.screen) return options_.screen->height;
    return QGuiApplication::primaryScreen()->size().height() * kTwipsPerPixel;
}

void QtWindow::messageBox(std::string_view text, Icon icon, std::string_view title) {
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    FromView(title), FromView(text), QMessageBox::Ok, main_.get());
    box.setTextFormat(Qt::PlainText);
    if (options_.input != nullptr) {
        QTimer::singleShot(0, &box, [this, &box] {
            messages_.push_back(
                {box.text().toStdString(), box.windowTitle().toStdString(),
                 box.icon() == QMessageBox::Warning ? Icon::Warning : Icon::Information});
            box.button(QMessageBox::Ok)->click();
        });
    }
    const QPointer<QWidget> active = QApplication::activeWindow();
    // The nested event loop delivers timers and input too: the dispatch guard drops them,
    // since this handler is still running.
    box.exec();
    if (active && !ended_) active->activateWindow();
}

void QtWindow::beep() {
    ++beeps_;
    if (options_.input == nullptr) QApplication::beep();
}

bool QtWindow::isSelected(Ctl option) const {
    return static_cast<const QRadioButton*>(main_->control(option))->isChecked();
}

void QtWindow::createAbout() {
    about_ = new AboutWindow();
    about_->onClick = [this](std::optional<Ctl> c) {
        dispatch([this, c] { events_->aboutClick(c); });
    };
    about_->onSystemClose = [this] {
        if (aboutClosing_) return;
        if (!dispatch([this] { closeAbout(); }) && about_) {
            // Closed while no handler may run (the program is ending): no unload.
            about_->deleteLater();
            about_ = nullptr;
        }
    };
    for (const ControlSpec& spec : kControls)
        if (spec.form == Form::About) {
            if (QWidget* w = about_->control(spec.id)) {
                if (spec.kind == Kind::Label) {
                    static_cast<QLabel*>(w)->setText(FromView(captions_[Index(spec.id)]));
                    SetForeColor(w, colors_[Index(spec.id)]);
                }
            }
        }
}

void QtWindow::showAbout() {
    if (about_) {
        about_->raise();
        about_->activateWindow();
        return;
    }
    createAbout();
    aboutGeometry_.width = kAboutSize.width;
    aboutGeometry_.height = kAboutSize.height;
    applySize(Form::About);
    events_->aboutLoad();
    if (about_) about_->show();
}

void QtWindow::closeAbout() {
    if (!about_ || aboutClosing_) return;
    aboutClosing_ = true;
    events_->aboutUnload();
    about_->hide();
    // The click that closes it may come from one of its own controls.
    about_->deleteLater();
    about_ = nullptr;
    aboutClosing_ = false;
}

void QtWindow::endProgram() {
    ended_ = true;
    for (QTimer* t : timers_) t->stop();
    if (options_.input != nullptr) return;
    if (about_) about_->hide();
    main_->hide();
    QCoreApplication::quit();
}

void QtWindow::onUserFocusIn(Ctl c, Qt::FocusReason reason) {
    if (ended_ || !translateFocus_ || !IsUserFocusReason(reason)) return;
    dispatch([this, c] { setFocus(c); });
}

void QtWindow::onTextEdited(Ctl box) {
    if (ended_) return;
    std::string now = textBox(box)->text().toStdString();
    if (now == shownTexts_[Index(box)]) return;
    shownTexts_[Index(box)] = std::move(now);
    dispatch([this, box] { events_->change(box); });
}

void QtWindow::onTimer(Ctl timer) {
    if (timerEnabled_[Index(timer)]) dispatch([this, timer] { events_->tick(timer); });
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (ended_ || events_ == nullptr) return false;
    if (event->type() == QEvent::Close && watched == main_.get()) {
        // Closed by the system: its timers end with it; an open About window stays.
        started_ = false;
        for (QTimer* t : timers_) t->stop();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == main_.get()) {
            dispatch([this] { events_->mouseMove(std::nullopt); });
        } else if (const std::optional<Ctl> c = controlOf(watched)) {
            dispatch([this, c] { events_->mouseMove(c); });
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched != main_.get()) {
        const std::optional<Ctl> c = controlOf(watched);
        if (c && ReceivesKeys(*c))
            return filterKey(*c, static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool QtWindow::filterKey(Ctl c, QWidget* target, QKeyEvent* e) {
    // No key reaches a control while a handler runs.
    if (depth_ > 0) return true;
    const int key = e->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
    // A key in a control that Qt focused without a focus event the binding saw: the user is
    // there, so the record moves there first.
    if (options_.input == nullptr && focus_ != c && target == QApplication::focusWidget())
        dispatch([this, c] { setFocus(c); });

    const Kind kind = Spec(c).kind;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (focus_ == c)
            dispatch(
                [this, c, key] { events_->keyDown(c, key == Qt::Key_Up ? kKeyUp : kKeyDown); });
        // Buttons would move the focus, option buttons also the selection within their pair.
        return kind == Kind::CommandButton || kind == Kind::OptionButton;
    }
    const QString typed = e->text();
    if (typed.isEmpty() || key == Qt::Key_Delete) return false;  // no character typed
    for (const char32_t ch : typed.toUcs4()) {
        bool passes = false;
        if (!dispatch([this, ch, &passes] { passes = events_->keyPress(ch); }) || !passes)
            return true;
    }
    if (kind != Kind::TextBox || focus_ != c) return true;

    TextBox* box = textBox(c);
    const int limit = Spec(c).maxLength;
    if (limit > 0 && typed != QString(QChar(static_cast<char16_t>(kBackspace)))) {
        const QString t = box->text();
        const auto [start, length] = box->currentSelection();
        const int kept =
            CodePointCount(t) - (CodePointIndex(t, start + length) - CodePointIndex(t, start));
        // A typed character that does not fit is refused whole.
        if (kept + CodePointCount(typed) > limit) return true;
    }
    box->restoreSelection();
    return false;
}

void QtWindow::paste(Ctl box, const std::string& insert) {
    TextBox* e = textBox(box);
    e->restoreSelection();
    const QString shown = e->text();
    const std::string current = shown.toStdString();
    const auto [start16, length16] = e->currentSelection();
    const int size = CodePointCount(shown);
    const int start = std::clamp(CodePointIndex(shown, start16), 0, size);
    const int length =
        std::clamp(CodePointIndex(shown, start16 + length16) - start, 0, size - start);
    std::string piece = insert;
    const int limit = Spec(box).maxLength;
    if (limit > 0) {
        const int room = std::max(0, limit - (size - length));
        if (static_cast<int>(TextLength(piece)) > room) piece.resize(Utf8Offset(piece, room));
    }
    const std::size_t from = Utf8Offset(current, start);
    const std::size_t to = Utf8Offset(current, start + length);
    const std::string next = current.substr(0, from) + piece + current.substr(to);
    const int caret = start + static_cast<int>(TextLength(piece));
    if (next == current) {
        e->setSelectionFromCode(Utf16Index(shown, caret), 0);
        return;
    }
    const QString nextShown = FromView(next);
    e->setTextFromCode(nextShown);
    e->setSelectionFromCode(Utf16Index(nextShown, caret), 0);
    shownTexts_[Index(box)] = e->text().toStdString();
    dispatch([this, box] { events_->change(box); });
}

bool QtWindow::enabledOf(Ctl c) const {
    if (Spec(c).kind == Kind::Timer) return timerEnabled(c);
    if (Spec(c).kind == Kind::TextBox) return main_->control(c)->isEnabled();
    return Spec(c).enabled;
}

bool QtWindow::visibleOf(Ctl spin) const {
    const QWidget* w = widget(spin);
    return w == nullptr || !w->isHidden();
}

bool QtWindow::tabStopOf(Ctl box) const {
    if (Spec(box).kind != Kind::TextBox) return Spec(box).tabStop;
    return (main_->control(box)->focusPolicy() & Qt::TabFocus) != 0;
}

std::pair<int, int> QtWindow::selectionOf(Ctl box) const {
    if (focus_ != box || Spec(box).kind != Kind::TextBox) return {0, 0};
    const TextBox* e = textBox(box);
    const QString t = e->text();
    const auto [start, length] = e->currentSelection();
    const int from = CodePointIndex(t, start);
    return {from, CodePointIndex(t, start + length) - from};
}

std::string QtWindow::windowCaption(Form f) const {
    if (const QWidget* w = window(f)) return w->windowTitle().toStdString();
    return std::string(f == Form::Tarvik ? kMainCaption : kAboutCaption);
}

bool QtWindow::aboutOpen() const {
    return about_ != nullptr;
}

std::vector<ShownMessage> QtWindow::takeMessages() {
    std::vector<ShownMessage> out;
    out.swap(messages_);
    return out;
}

}  // namespace tarvik
