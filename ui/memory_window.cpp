#include "ui/memory_window.h"

#include <algorithm>

#include "ui/utf8_edit.h"

namespace tarvik {

namespace {
constexpr char32_t kBackspace = 8;

bool IsAbout(Ctl c) {
    return Spec(c).form == Form::About;
}
bool TakesFocus(Ctl c) {
    const Kind k = Spec(c).kind;
    return k == Kind::TextBox || k == Kind::CommandButton || k == Kind::OptionButton;
}
}  // namespace

MemoryWindow::MemoryWindow(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    for (const ControlSpec& spec : kControls) {
        Control& c = at(spec.id);
        c.text = std::string(spec.initial);
        c.selStart = static_cast<int>(TextLength(c.text));
        c.color = spec.color;
        c.enabled = spec.enabled;
        c.tabStop = spec.tabStop;
        c.selected = spec.selected;
    }
    about_.width = kAboutSize.width;
    about_.height = kAboutSize.height;
}

void MemoryWindow::attach(WindowEvents& events, const CalcState& state) {
    events_ = &events;
    state_ = &state;
}

void MemoryWindow::start() {
    events_->load();
    setFocus(Ctl::V);
}

std::string MemoryWindow::text(Ctl box) const {
    return at(box).text;
}

void MemoryWindow::setText(Ctl box, std::string_view text) {
    Control& c = at(box);
    if (c.text == text) return;
    c.text = std::string(text);
    c.selStart = static_cast<int>(TextLength(c.text));
    c.selLength = 0;
    events_->change(box);
}

std::string MemoryWindow::caption(Ctl c) const {
    return at(c).text;
}

void MemoryWindow::setCaption(Ctl c, std::string_view caption) {
    at(c).text = std::string(caption);
}

void MemoryWindow::setFocus(Ctl c) {
    if (focus_ == c) return;
    const std::optional<Ctl> previous = focus_;
    focus_ = c;
    if (previous) events_->lostFocus(*previous);
    // A lose-focus handler that moved the focus elsewhere has the last word.
    if (focus_ == c) events_->gotFocus(c);
}

void MemoryWindow::setSelection(Ctl box, int start, int length) {
    Control& c = at(box);
    const int size = static_cast<int>(TextLength(c.text));
    c.selStart = std::clamp(start, 0, size);
    c.selLength = std::clamp(length, 0, size - c.selStart);
}

void MemoryWindow::setEnabled(Ctl box, bool enabled) {
    at(box).enabled = enabled;
}
void MemoryWindow::setVisible(Ctl spin, bool visible) {
    at(spin).visible = visible;
}
void MemoryWindow::setTabStop(Ctl box, bool tabStop) {
    at(box).tabStop = tabStop;
}
void MemoryWindow::setForeColor(Ctl label, Rgb color) {
    at(label).color = color;
}
bool MemoryWindow::timerEnabled(Ctl timer) const {
    return at(timer).enabled;
}
void MemoryWindow::setTimerEnabled(Ctl timer, bool enabled) {
    at(timer).enabled = enabled;
}

void MemoryWindow::move(Form f, int left, int top) {
    geometry(f).left = left;
    geometry(f).top = top;
}

void MemoryWindow::messageBox(std::string_view text, Icon icon, std::string_view title) {
    messages_.push_back({std::string(text), std::string(title), icon});
}

bool MemoryWindow::isSelected(Ctl option) const {
    return at(option).selected;
}

void MemoryWindow::showAbout() {
    if (aboutOpen_) return;  // already open: it only comes to the front
    aboutOpen_ = true;
    about_.width = kAboutSize.width;
    about_.height = kAboutSize.height;
    events_->aboutLoad();
}

void MemoryWindow::closeAbout() {
    if (!aboutOpen_ || aboutClosing_) return;
    aboutClosing_ = true;
    events_->aboutUnload();
    aboutOpen_ = false;
    aboutClosing_ = false;
}

bool MemoryWindow::reachable(Ctl c) const {
    if (ended_) return false;
    if (IsAbout(c)) return aboutOpen_;
    const Kind k = Spec(c).kind;
    if (k == Kind::TextBox) return at(c).enabled;
    if (k == Kind::SpinButton) return at(c).visible;
    return true;
}

void MemoryWindow::userFocus(Ctl c) {
    if (reachable(c) && !IsAbout(c) && TakesFocus(c)) setFocus(c);
}

void MemoryWindow::replaceSelection(Ctl box, std::string_view insert, bool cutToLimit) {
    Control& c = at(box);
    const int size = static_cast<int>(TextLength(c.text));
    const int start = std::clamp(c.selStart, 0, size);
    const int length = std::clamp(c.selLength, 0, size - start);
    std::string piece(insert);
    const int limit = Spec(box).maxLength;
    if (limit > 0) {
        const int room = std::max(0, limit - (size - length));
        const int pieceLength = static_cast<int>(TextLength(piece));
        if (pieceLength > room) {
            if (!cutToLimit) return;  // a typed character that does not fit is refused
            piece.resize(Utf8Offset(piece, room));
        }
    }
    const std::size_t from = Utf8Offset(c.text, start);
    const std::size_t to = Utf8Offset(c.text, start + length);
    std::string next = c.text.substr(0, from) + piece + c.text.substr(to);
    const int caret = start + static_cast<int>(TextLength(piece));
    if (next == c.text) {
        c.selStart = caret;
        c.selLength = 0;
        return;
    }
    c.text = std::move(next);
    c.selStart = caret;
    c.selLength = 0;
    events_->change(box);
}

void MemoryWindow::userType(Ctl box, char32_t ch) {
    if (!reachable(box) || IsAbout(box)) return;
    if (focus_ != box) userFocus(box);
    if (!events_->keyPress(ch)) return;
    if (Spec(box).kind != Kind::TextBox || focus_ != box) return;
    if (ch != kBackspace) {
        replaceSelection(box, Utf8Encode(ch), false);
        return;
    }
    Control& c = at(box);
    if (c.selLength == 0) {
        if (c.selStart == 0) return;
        c.selStart -= 1;
        c.selLength = 1;
    }
    replaceSelection(box, {}, false);
}

void MemoryWindow::userPaste(Ctl box, std::string_view text) {
    if (!reachable(box) || IsAbout(box) || Spec(box).kind != Kind::TextBox) return;
    if (focus_ != box) userFocus(box);
    if (focus_ == box) replaceSelection(box, text, true);
}

void MemoryWindow::userSelect(Ctl box, int start, int length) {
    if (focus_ == box) setSelection(box, start, length);
}

void MemoryWindow::userKeyDown(Ctl box, int keyCode) {
    if (!reachable(box) || IsAbout(box)) return;
    if (focus_ != box) userFocus(box);
    if (focus_ == box) events_->keyDown(box, keyCode);
}

void MemoryWindow::userClick(Ctl c) {
    if (!reachable(c)) return;
    if (IsAbout(c)) {
        events_->aboutClick(c);
        return;
    }
    if (TakesFocus(c)) setFocus(c);
    if (Spec(c).kind == Kind::OptionButton) {
        at(Ctl::TPh).selected = c == Ctl::TPh;
        at(Ctl::SPh).selected = c == Ctl::SPh;
    }
    events_->click(c);
}

void MemoryWindow::userClickAboutBackground() {
    if (aboutOpen_ && !ended_) events_->aboutClick(std::nullopt);
}

void MemoryWindow::userSpin(Ctl spin, bool up) {
    if (!reachable(spin) || Spec(spin).kind != Kind::SpinButton) return;
    if (up) {
        events_->spinUp(spin);
    } else {
        events_->spinDown(spin);
    }
}

void MemoryWindow::userMouse(std::optional<Ctl> c) {
    if (ended_ || (c && IsAbout(*c))) return;
    events_->mouseMove(c);
}

void MemoryWindow::userTick() {
    if (ended_) return;
    if (timerEnabled(Ctl::Timer1)) {
        events_->tick(Ctl::Timer1);
    } else if (timerEnabled(Ctl::Timer2)) {
        events_->tick(Ctl::Timer2);
    }
}

std::pair<int, int> MemoryWindow::selectionOf(Ctl box) const {
    if (focus_ != box) return {0, 0};
    return {at(box).selStart, at(box).selLength};
}

std::string MemoryWindow::windowCaption(Form f) const {
    return std::string(f == Form::Tarvik ? kMainCaption : kAboutCaption);
}

std::vector<ShownMessage> MemoryWindow::takeMessages() {
    std::vector<ShownMessage> out;
    out.swap(messages_);
    return out;
}

}  // namespace tarvik
