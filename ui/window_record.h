// What both window bindings keep the same way: the control that holds the focus and the
// order of the focus handlers, the guard that lets one event's handling run at a time, what
// the logic set on each control (enabled, shown, tab stop, fore colour), the timers and which
// one a tick goes to, the windows' geometry in twips, whether the About window is open, and
// when the window has settled so that its ticks may sleep, and what a screen reader is told
// of the user's inputs and the results they change. A binding owns one record and only
// translates between it, the logic and its toolkit.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/calc_state.h"
#include "core/placement.h"
#include "logic/layout.h"
#include "logic/recalc_mode.h"
#include "logic/window_ops.h"
#include "ui/spoken_results.h"

namespace tarvik {

// A window's place on the screen and its outer size, in twips.
using WindowGeometry = Area;

class WindowRecord {
  public:
    WindowRecord();

    // `state` is the logic's values, when the events come from the calculator's logic; a tick that
    // changes it has not settled.
    void attach(WindowEvents& events, const CalcState* state = nullptr) {
        events_ = &events;
        state_ = state;
    }
    bool attached() const { return events_ != nullptr; }
    WindowEvents& events() const { return *events_; }

    // Runs one event's handling when the logic is attached, the program has not ended and no
    // other handling is running; an event that arrives meanwhile (from the nested loop of a
    // message box) is dropped. False when dropped. Afterwards the keyboard settles (see
    // keyHolder), still inside the guard. Every event but a tick wakes a settled window
    // first, also one that is dropped. When the handling turned the calculation round (a
    // focus move into the power), that is said.
    template <class F>
    bool dispatch(F&& handle) {
        wake();
        if (!guarded(handle)) return false;
        say(spoken_.modeTurned(runningMode()));
        return true;
    }

    // A user's input at `c` (see UserInput), handled as dispatch does. What the input itself
    // changed is said once its handling is over; the results it changes, once they settle.
    // An input that arrives while a handling runs is dropped without a word.
    template <class F>
    bool input(Ctl c, UserInput kind, F&& handle) {
        if (!mayHandle()) return dispatch(handle);
        spoken_.inputBegins(c, kind, transformerLayout());
        std::optional<SteppedValue> stepped;
        if (const std::optional<Ctl> field = spoken_.sayingValueOf())
            stepped = SteppedValue{*field, keys_ == field, {}};
        wake();
        const bool ran = guarded(handle);
        const InputSaid said = spoken_.inputEnds(transformerLayout(), runningMode());
        if (stepped) stepped->rest = said.rest;
        say(said.sentence(), stepped);
        return ran;
    }

    // A control shows a new text or caption; every binding reports each one it makes, the
    // user's edits too.
    void shown(Ctl c, std::string_view text) { spoken_.shown(c, text); }
    // A step's sentence begins with its field's new value and unit; a screen reader reads
    // the field itself, its name with the unit, when the step brought the keys there.
    struct SteppedValue {
        Ctl field;
        bool keysWereThere;  // the field held the keys as the step began
        std::string rest;    // what the sentence says after the value (other fields changed)
    };
    // The main window's inputs and results went to the clipboard.
    void resultsCopied() { say(std::string(kResultsCopiedSaid)); }
    // Where a sentence for the screen reader goes, with the value it says when it is a
    // step's; the last one said stays readable.
    using Say =
        std::function<void(const std::string& sentence, const std::optional<SteppedValue>& value)>;
    void onSay(Say say) { onSay_ = std::move(say); }
    const std::string& lastSaid() const { return lastSaid_; }
    // Results still waiting for their quiet ticks before they are said.
    bool speechPending() const { return spoken_.pending(); }
    // The text box whose new value the running input says itself.
    std::optional<Ctl> sayingValueOf() const { return spoken_.sayingValueOf(); }

    // One tick of `timer`, through the guard, when that timer is enabled; false when there was
    // none. A tick is a pure function of the texts, the selected phase and the logic's state,
    // so once a tick of a timer has changed nothing, every later tick of that timer changes
    // nothing until an event arrives. The window has settled when that holds for every
    // enabled timer: a binding may then stop its timers until `onWake` calls it back. A tick
    // changes something when it changes the state or does any of the window operations that
    // note a change (see noteChange).
    bool tick(Ctl timer);
    bool settled() const { return settled_; }
    // Whether a dialog or message box is open over either window: while one is, results still
    // to be said wait until it has closed, so that a screen reader reading it is not talked
    // over (the ticks go on, counting nothing towards the sentence meanwhile).
    void holdSpeech(bool held) { speechHeld_ = held; }
    bool speechHeld() const { return speechHeld_; }
    // Called when an event arrives at a settled window, before its handling.
    void onWake(std::function<void()> wake) { onWake_ = std::move(wake); }
    // Something beside the main window counts its ticks (an input of the panels window waits
    // for its results to settle): a settled window wakes as for an event.
    void keepTicking() { wake(); }
    // Something the user could see or the logic could read changed: a text, a caption, a
    // colour, an enabled, shown or tab-stop flag, a timer, the focus, a selection, a window's
    // size or place, the About window; or a message box or the bell came. The record notes
    // its own; a binding notes those it holds itself, each only when the value differs.
    // A change made outside any handling wakes a settled window as an event does.
    void noteChange() {
        ++changes_;
        if (depth_ == 0) wake();
    }

    bool handling() const { return depth_ > 0; }

    // Moves the focus to `c`: the record moves first, then `follow` runs (the toolkit's focus
    // follows there), then the old holder's lose-focus and `c`'s get-focus handling. Nothing
    // when `c` holds the focus. A lose-focus handler that moves the focus elsewhere has the
    // last word.
    template <class F>
    void moveFocus(Ctl c, F&& follow) {
        if (focus_ == c) return;
        noteChange();
        const std::optional<Ctl> previous = focus_;
        focus_ = c;
        follow();
        if (previous) events_->lostFocus(*previous);
        if (focus_ == c) events_->gotFocus(c);
    }
    std::optional<Ctl> focus() const { return focus_; }

    // Selects `option` of the exclusive pair as a click on it does: the focus moves there
    // (`focus`), then `check` marks it selected, then its click handling runs.
    template <class Focus, class Check>
    void selectOption(Ctl option, Focus&& focus, Check&& check) {
        input(option, UserInput::Press, [&] {
            focus();
            check();
            events_->click(option);
        });
    }

    // A control the user can reach: the program runs, its window is open, a text box is
    // enabled, a spin button or command button shown.
    bool reachable(Ctl c) const;
    // A control of the main window that can hold the keyboard: reachable, one that receives
    // keys, and wholly inside the window as the current layout sizes it.
    bool takesKeys(Ctl c) const;
    // The tab stop after (or before) `from` in tab order, round the end, that takes keys;
    // from the start of the order when `from` is none. Tab and Shift+Tab move this way, so
    // that the keyboard never reaches a control outside the window. Given the option of the
    // exclusive pair that is selected, the pair's tab stop moves with the selection, as in a
    // radio group on any desktop: the selected option is the pair's one stop, in its own
    // place, whatever tab stops the two options have.
    std::optional<Ctl> nextTabStop(std::optional<Ctl> from, bool forward,
                                   std::optional<Ctl> selectedOption = std::nullopt) const;

    // Where the keys go. It is the focus holder while that takes keys. When a handling leaves
    // the focus on a control that does not (disabled, hidden, outside the window), the focus
    // stays there for the handlers, and the keyboard goes back to where it was before the
    // handling when that still takes keys, else to the next tab stop that does. The binding's
    // toolkit focus follows it through the function given to followKeys, which runs inside
    // the guard.
    std::optional<Ctl> keyHolder() const { return keys_; }
    void followKeys(std::function<void(Ctl)> follow) { followKeys_ = std::move(follow); }
    // A key the user presses where the keyboard went back to: the focus joins the keyboard
    // without lose-focus or get-focus handling, so that mode, values and selection stay as
    // they were and the key goes on where the user was. False when there is nothing to join.
    bool joinKeys(Ctl c);

    bool enabled(Ctl c) const { return at(c).enabled; }
    void setEnabled(Ctl c, bool enabled) { change(at(c).enabled, enabled); }
    bool visible(Ctl c) const { return at(c).visible; }
    void setVisible(Ctl c, bool visible) { change(at(c).visible, visible); }
    bool tabStop(Ctl c) const { return at(c).tabStop; }
    void setTabStop(Ctl c, bool tabStop) { change(at(c).tabStop, tabStop); }
    Rgb color(Ctl c) const { return at(c).color; }
    void setColor(Ctl c, Rgb color) { change(at(c).color, color); }

    // Timers: enabled is what the logic set. The mode whose timer a tick goes to; nullopt
    // when neither timer is enabled or the program has ended.
    std::optional<RecalcMode> runningMode() const;

    const WindowGeometry& geometry(Form f) const { return f == Form::Tarvik ? main_ : about_; }
    void setWidth(Form f, int twips) { change(place(f).width, twips); }
    void setHeight(Form f, int twips) { change(place(f).height, twips); }
    void move(Form f, int left, int top) {
        change(place(f).left, left);
        change(place(f).top, top);
    }

    // The About window: opening an open one does nothing (it only comes to the front);
    // `create` builds it before its load handling runs. Closing runs its unload handling,
    // then `destroy`; asking again while it closes does nothing.
    bool aboutOpen() const { return aboutOpen_; }
    bool aboutClosing() const { return aboutClosing_; }
    template <class F>
    bool openAbout(F&& create) {
        if (aboutOpen_) return false;
        noteChange();
        aboutOpen_ = true;
        about_.width = kAboutSize.width;
        about_.height = kAboutSize.height;
        create();
        events_->aboutLoad();
        return true;
    }
    template <class F>
    void closeAbout(F&& destroy) {
        if (!aboutOpen_ || aboutClosing_) return;
        noteChange();
        aboutClosing_ = true;
        events_->aboutUnload();
        destroy();
        aboutOpen_ = false;
        aboutClosing_ = false;
    }
    // The About window went away without its unload handling (the program is ending).
    void forgetAbout() { aboutOpen_ = false; }

    bool ended() const { return ended_; }
    void end() {
        if (ended_) return;
        ended_ = true;
        noteChange();
    }

  private:
    bool mayHandle() const { return !ended_ && events_ != nullptr && depth_ == 0; }
    bool transformerLayout() const { return IsTransformerWidth(main_.width); }
    void say(std::string sentence, const std::optional<SteppedValue>& value = std::nullopt);

    template <class F>
    bool guarded(F& handle) {
        if (ended_ || events_ == nullptr || depth_ > 0) return false;
        ++depth_;
        const std::optional<Ctl> keysBefore = keys_;
        handle();
        settleKeys(keysBefore);
        --depth_;
        return true;
    }
    void wake();
    template <class T>
    void change(T& held, const T& value) {
        if (held == value) return;
        held = value;
        noteChange();
    }
    WindowGeometry& place(Form f) { return f == Form::Tarvik ? main_ : about_; }

    struct Control {
        Rgb color = kBlack;
        bool enabled = true;  // text boxes and timers
        bool visible = true;  // spin buttons and command buttons
        bool tabStop = true;  // text boxes
    };
    void settleKeys(std::optional<Ctl> before);

    Control& at(Ctl c) { return controls_[static_cast<std::size_t>(c)]; }
    const Control& at(Ctl c) const { return controls_[static_cast<std::size_t>(c)]; }

    std::array<Control, kControlCount> controls_{};
    WindowGeometry main_{};
    WindowGeometry about_{};
    std::optional<Ctl> focus_;
    std::optional<Ctl> keys_;
    std::function<void(Ctl)> followKeys_;
    int depth_ = 0;
    bool aboutOpen_ = false;
    bool aboutClosing_ = false;
    bool ended_ = false;
    WindowEvents* events_ = nullptr;
    const CalcState* state_ = nullptr;
    CalcState stateBefore_;    // the state as the running tick found it
    bool speechHeld_ = false;  // a dialog or message box is open
    unsigned changes_ = 0;     // changes noted so far (wrapping is harmless)
    // Timers (bit 0 Timer1, bit 1 Timer2) whose last tick changed nothing, with no change
    // and no event since.
    unsigned quietTimers_ = 0;
    bool settled_ = false;
    std::function<void()> onWake_;
    SpokenResults spoken_;
    std::string lastSaid_;
    Say onSay_;
};

}  // namespace tarvik
