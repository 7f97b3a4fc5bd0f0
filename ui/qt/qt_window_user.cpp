// The user events of the headless driver, played as real Qt events through the UserInput
// wherever a user could make them, and the checks that decide whether a user could.
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/qt/about_window.h"
#include "ui/qt/control_kinds.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/spin_button.h"
#include "ui/qt/user_input.h"

namespace tarvik {

namespace {
constexpr char32_t kBackspace = 8;
constexpr char32_t kEscape = 27;

// Sets a flag for as long as it lives.
class ScopedFlag {
  public:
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
    if (ch >= U'0' && ch <= U'9') return static_cast<Qt::Key>(Qt::Key_0 + (ch - U'0'));
    switch (ch) {
        case U'.':
            return Qt::Key_Period;
        case kBackspace:
            return Qt::Key_Backspace;
        case U'\r':
            return Qt::Key_Return;
        case kEscape:
            return Qt::Key_Escape;
        default:
            return Qt::Key_unknown;
    }
}
}  // namespace

bool QtWindow::reachable(Ctl c) const {
    if (ended_) return false;
    if (IsAbout(c)) return about_ != nullptr;
    switch (Spec(c).kind) {
        case Kind::TextBox:
            return main_->control(c)->isEnabled();
        case Kind::SpinButton:
            return !main_->control(c)->isHidden();
        default:
            return true;
    }
}

std::vector<QPoint> QtWindow::OwnAreaPoints(const QWidget* w, std::size_t count) {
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

void QtWindow::userFocus(Ctl c) {
    if (reachable(c) && !IsAbout(c) && TakesFocus(c)) dispatch([this, c] { setFocus(c); });
}

void QtWindow::userType(Ctl box, char32_t ch) {
    if (!reachable(box) || IsAbout(box)) return;
    if (focus_ != box) userFocus(box);
    if (ended_) return;
    if (!ReceivesKeys(box) || options_.input == nullptr) {
        // Nothing a key can reach: only the window's key filter sees it.
        dispatch([this, ch] { events_->keyPress(ch); });
        return;
    }
    options_.input->keyClick(main_->control(box), KeyFor(ch), QString::fromUcs4(&ch, 1));
}

void QtWindow::userPaste(Ctl box, std::string_view text) {
    if (!reachable(box) || IsAbout(box) || Spec(box).kind != Kind::TextBox) return;
    if (focus_ != box) userFocus(box);
    if (focus_ == box && !ended_ && depth_ == 0) paste(box, std::string(text));
}

void QtWindow::userSelect(Ctl box, int start, int length) {
    if (focus_ == box && Spec(box).kind == Kind::TextBox) setSelection(box, start, length);
}

void QtWindow::userKeyDown(Ctl box, int keyCode) {
    if (!reachable(box) || IsAbout(box)) return;
    if (focus_ != box) userFocus(box);
    if (focus_ != box || ended_) return;
    if (!ReceivesKeys(box) || options_.input == nullptr) {
        dispatch([this, box, keyCode] { events_->keyDown(box, keyCode); });
        return;
    }
    const Qt::Key key = keyCode == kKeyUp ? Qt::Key_Up : Qt::Key_Down;
    options_.input->keyClick(main_->control(box), key, QString());
}

void QtWindow::userClick(Ctl c) {
    if (!reachable(c)) return;
    QWidget* w = widget(c);
    const Kind kind = Spec(c).kind;
    const bool button = kind == Kind::CommandButton || kind == Kind::OptionButton;
    if (IsAbout(c)) {
        if (options_.input != nullptr && w != nullptr) {
            options_.input->mouseClick(w, w->rect().center());
        } else {
            dispatch([this, c] { events_->aboutClick(c); });
        }
        return;
    }
    if (TakesFocus(c)) dispatch([this, c] { setFocus(c); });
    if (ended_) return;
    if (!button || options_.input == nullptr) {
        dispatch([this, c] { events_->click(c); });
        return;
    }
    QPoint at = w->rect().center();
    if (kind == Kind::OptionButton) {
        // The indicator, which is inside the clickable part whatever the caption.
        QStyleOptionButton option;
        option.initFrom(w);
        at = w->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, w).center();
    }
    {
        // The press gives Qt's focus to the button; the focus handling already ran above.
        const ScopedFlag quiet(translateFocus_, false);
        options_.input->mouseClick(w, at);
    }
    if (focus_ && !ended_) {
        QWidget* holder = widget(*focus_);
        if (holder != nullptr && main_->focusWidget() != holder)
            holder->setFocus(Qt::OtherFocusReason);
    }
}

void QtWindow::userClickAboutBackground() {
    if (!about_ || ended_) return;
    if (options_.input == nullptr) {
        dispatch([this] { events_->aboutClick(std::nullopt); });
        return;
    }
    const std::vector<QPoint> at = OwnAreaPoints(about_.data(), 1);
    if (!at.empty()) options_.input->mouseClick(about_.data(), at.front());
}

void QtWindow::userSpin(Ctl spin, bool up) {
    if (!reachable(spin) || Spec(spin).kind != Kind::SpinButton) return;
    auto* w = static_cast<SpinButton*>(main_->control(spin));
    if (options_.input != nullptr) {
        options_.input->mouseClick(w, w->halfCentre(up));
    } else if (w->onStep) {
        w->onStep(up);
    }
}

void QtWindow::userMouse(std::optional<Ctl> c) {
    if (ended_ || (c && IsAbout(*c))) return;
    QWidget* target = c ? main_->control(*c) : main_.get();
    if (target == nullptr) {
        dispatch([this, c] { events_->mouseMove(c); });  // a timer: nothing to point at
        return;
    }
    // Two points, so that a move never repeats the pointer's last place: Qt drops a move to
    // where the pointer already is.
    std::vector<QPoint> own = OwnAreaPoints(target, 2);
    if (own.empty()) own.push_back(target->rect().center());
    if (own.size() > 1 && target->mapToGlobal(own.front()) == lastPointer_) own.erase(own.begin());
    const QPoint at = target->mapTo(main_.get(), own.front());
    const bool pointable = target->isVisible() && main_->rect().contains(at) &&
                           main_->childAt(at) == (c ? target : nullptr);
    if (pointable && options_.input != nullptr && main_->windowHandle() != nullptr) {
        lastPointer_ = main_->mapToGlobal(at);
        options_.input->mouseMove(main_->windowHandle(), at);
        return;
    }
    // Outside the client area (the right column of the compact layout) or hidden: no pointer
    // gets there, so the move goes to the control directly.
    QMouseEvent move(QEvent::MouseMove, QPointF(own.front()),
                     QPointF(target->mapToGlobal(own.front())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

void QtWindow::userTick() {
    if (ended_) return;
    if (timerEnabled(Ctl::Timer1)) {
        dispatch([this] { events_->tick(Ctl::Timer1); });
    } else if (timerEnabled(Ctl::Timer2)) {
        dispatch([this] { events_->tick(Ctl::Timer2); });
    }
}

}  // namespace tarvik
