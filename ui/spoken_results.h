// What a screen reader is told of the user's inputs and of the results they change, the same
// for every window binding. An input's own answer is said at once: a stepped field's new value,
// a multiplier's new caption, the layout a switch went to. The results that then change are
// said once, in one sentence, when they have stayed the same for a moment: nothing while a
// number is still being typed, nothing on a tick that changed nothing, nothing when the results
// end where they were. Time passes in ticks of Timer1 or Timer2; a tick with nothing pending
// only counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/layout.h"
#include "logic/recalc_mode.h"
#include "logic/window_ops.h"

namespace tarvik {

enum class Result : std::uint8_t {
    Power,
    Current,
    SecondaryCurrent,
    ShortCircuitCurrent,
    Overload,
    SecondaryOverload,
};
inline constexpr std::size_t kResultCount = 6;

// A result's name as a person says it, for sentences and accessible names alike, and the
// control that shows it.
struct ResultName {
    Result result;
    Ctl shownBy;
    std::string_view name;
};
inline constexpr std::array<ResultName, kResultCount> kResultNames{{
    {Result::Power, Ctl::W, "Power"},
    {Result::Current, Ctl::A, "Current"},
    {Result::SecondaryCurrent, Ctl::A2, "Secondary current"},
    {Result::ShortCircuitCurrent, Ctl::Fault, "Short-circuit current"},
    {Result::Overload, Ctl::A1, "Overload current"},
    {Result::SecondaryOverload, Ctl::A2M, "Secondary overload current"},
}};

// The name of the result control `c` shows; empty for any other control.
constexpr std::string_view ResultNameShownBy(Ctl c) {
    for (const ResultName& r : kResultNames)
        if (r.shownBy == c) return r.name;
    return {};
}

// The words said for each layout when the user switches to it.
inline constexpr std::string_view kTransformerLayoutSaid = "Transformer layout";
inline constexpr std::string_view kCompactLayoutSaid = "Compact layout";

// What the user did: typed or pasted into a box, stepped a field by its keys or spin
// button, or pressed a button (a phase option, a multiplier, the layout switch).
enum class UserInput : std::uint8_t { Edit, Step, Press };

// The results a user hears after an input: the one the recalculation computes (power or
// current), and in the transformer layout also the secondary and the short-circuit current.
struct HeardResults {
    RecalcMode computed;  // current mode: the current is heard; power mode: the power
    bool transformerLayout;
};

class SpokenResults {
  public:
    // Ticks without a change, after the last input and the last changed result, before the
    // results are said.
    static constexpr int kSettleTicks = 10;

    SpokenResults();

    // An input of the user's at `c` begins (typing, a paste, a step by key or spin button, a
    // phase option, a multiplier, the layout switch) and ends. inputEnds returns what is said
    // at once, or empty. Controls whose events are no input are not tracked.
    void inputBegins(Ctl c, UserInput kind, bool transformerLayout);
    std::string inputEnds(bool transformerLayout);
    // A control shows a new text or caption.
    void shown(Ctl c, std::string_view text);
    // One tick. Returns the sentence to say when the results have settled after an input and
    // a heard one differs from what was last said or shown before the input; else empty.
    std::string tick(HeardResults heard);
    // An input whose results are still to be said: the ticks must go on to count the quiet.
    bool pending() const { return pending_; }
    // The text box whose new value the running input says itself (a step): the box's own
    // report of the change would say it a second time.
    std::optional<Ctl> sayingValueOf() const { return stepped_; }

  private:
    std::array<std::string, kControlCount> shown_{};  // what each control shows now
    std::array<std::string, kResultCount> heard_{};   // what the user last heard or saw settled
    std::optional<Ctl> input_;                        // the input running, while it runs
    std::optional<Ctl> stepped_;                      // the field it steps
    std::string before_;  // the stepped field's text or the multiplier's caption before
    bool layoutBefore_ = false;
    // The multiplier pressed since the last sentence: its overload result is heard.
    std::optional<Ctl> multiplier_;
    bool pending_ = false;  // an input not yet followed by its results
    int quietTicks_ = 0;
};

// The controls whose user events are inputs of the calculation: the text boxes (and the keys
// that step them), the spin buttons, the phase options and the multipliers.
bool ChangesInputs(Ctl c);
bool IsMultiplier(Ctl c);

// "Power 8,304 VA": a result's name, its text and its unit, as a person would say them.
std::string SayResult(Result r, std::string_view text, std::string_view unit);

}  // namespace tarvik
