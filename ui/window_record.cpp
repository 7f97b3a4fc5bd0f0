#include "ui/window_record.h"

#include <algorithm>

#include "ui/control_rules.h"
#include "ui/settle_rule.h"

namespace tarvik {

// The main window's results settle by the rule the panels window's follow.
static_assert(SpokenResults::kSettleTicks == kSettleTicks);

WindowRecord::WindowRecord() {
    for (const ControlSpec& spec : kControls) {
        Control& c = at(spec.id);
        c.color = spec.color;
        c.enabled = spec.enabled;
        c.tabStop = spec.tabStop;
        c.visible = spec.visible;
    }
    // Both windows are built at these sizes, before any handling sizes them.
    main_.width = kCompactSize.width;
    main_.height = kCompactSize.height;
    about_.width = kAboutSize.width;
    about_.height = kAboutSize.height;
}

bool WindowRecord::reachable(Ctl c) const {
    if (ended_) return false;
    if (IsAbout(c)) return aboutOpen_;
    switch (Spec(c).kind) {
        case Kind::TextBox:
            return enabled(c);
        case Kind::SpinButton:
        case Kind::CommandButton:
            return visible(c);
        default:
            return true;
    }
}

// The window size is read at each call, so a resize alone can take the keys from a control whose
// flags stay the same.
bool WindowRecord::takesKeys(Ctl c) const {
    return !IsAbout(c) && ReceivesKeys(c) && reachable(c) &&
           InsideWindow(c, main_.width, main_.height);
}

std::optional<Ctl> WindowRecord::nextTabStop(std::optional<Ctl> from, bool forward,
                                             std::optional<Ctl> selectedOption) const {
    const int count = static_cast<int>(kTabOrder.size());
    const auto* found =
        from ? std::find(kTabOrder.begin(), kTabOrder.end(), *from) : kTabOrder.end();
    // Without a place in the order, the walk starts just before the first stop (or after
    // the last one, going back).
    const int start = found != kTabOrder.end() ? static_cast<int>(found - kTabOrder.begin())
                      : forward                ? count - 1
                                               : 0;
    for (int step = 1; step <= count; ++step) {
        // The added count keeps a backward step in range, since % can give a negative result: with
        // 5 stops, start 0 and step 1, -1 becomes 4. The last step lands on the start again, so a
        // lone usable stop finds itself.
        const int i = ((forward ? start + step : start - step) % count + count) % count;
        const Ctl c = kTabOrder[static_cast<std::size_t>(i)];
        const bool stop = selectedOption && OtherOption(c) ? c == *selectedOption : tabStop(c);
        if (stop && takesKeys(c)) return c;
    }
    return std::nullopt;
}

void WindowRecord::settleKeys(std::optional<Ctl> before) {
    if (ended_ || !focus_) return;
    const std::optional<Ctl> was = keys_;
    if (takesKeys(*focus_)) {
        keys_ = focus_;
        if (keys_ != was) noteChange();
        return;
    }
    // With no usable stop left, the keys go nowhere and followKeys_ is not called. Otherwise it
    // runs even when the holder is the same as before, because moveFocus may have taken the
    // toolkit's focus along to the unusable control.
    keys_ = before && takesKeys(*before) ? before : nextTabStop(focus_, true);
    if (keys_ != was) noteChange();
    if (keys_ && followKeys_) followKeys_(*keys_);
}

bool WindowRecord::joinKeys(Ctl c) {
    if (focus_ == c || keys_ != c || (focus_ && takesKeys(*focus_))) return false;
    focus_ = c;
    return true;
}

bool WindowRecord::tick(Ctl timer) {
    if (!enabled(timer)) return false;
    const unsigned changesBefore = changes_;
    if (state_ != nullptr) stateBefore_ = *state_;
    auto handle = [this, timer] { events_->tick(timer); };
    if (!guarded(handle)) return false;
    const unsigned bit = timer == Ctl::Timer1 ? 1U : 2U;
    const bool quiet =
        changes_ == changesBefore && (state_ == nullptr || Identical(stateBefore_, *state_));
    quietTimers_ = quiet ? quietTimers_ | bit : 0U;
    settled_ = quiet && (!enabled(Ctl::Timer1) || (quietTimers_ & 1U) != 0) &&
               (!enabled(Ctl::Timer2) || (quietTimers_ & 2U) != 0);
    if (speechHeld()) return true;
    // A tick that turned the recalculation round (a power capped) says so first. With
    // neither timer running, the power is the result heard.
    std::string sentence = spoken_.modeTurned(runningMode());
    AddToSentence(sentence, spoken_.tick({.computed = runningMode().value_or(RecalcMode::Power),
                                          .transformerLayout = transformerLayout()}));
    say(std::move(sentence));
    return true;
}

void WindowRecord::say(std::string sentence, const std::optional<SteppedValue>& value) {
    if (sentence.empty()) return;
    lastSaid_ = std::move(sentence);
    if (onSay_) onSay_(lastSaid_, value);
}

void WindowRecord::wake() {
    // Cleared even when not yet settled, so that quiet ticks from before the event don't count.
    quietTimers_ = 0;
    if (!settled_) return;
    settled_ = false;
    if (onWake_ && !ended_) onWake_();
}

std::optional<RecalcMode> WindowRecord::runningMode() const {
    if (ended_) return std::nullopt;
    return RunningMode(enabled(Ctl::Timer1), enabled(Ctl::Timer2));
}

}  // namespace tarvik
