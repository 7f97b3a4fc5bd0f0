// What a screen reader is told of the user's inputs and of the results they change, the same
// for every window binding. An input's own answer is said at once: a stepped field's new value
// with its unit, a multiplier's new caption, the layout a switch went to; with it, any other
// field the input's handling changed and the calculation turning round. The results that
// then change are said once, in one sentence, when they have stayed the same for a moment:
// nothing while a number is still being typed, nothing on a tick that changed nothing, nothing
// when the results end where they were. Time passes in ticks of Timer1 or Timer2; a tick with
// nothing pending only counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/figure_units.h"
#include "logic/layout.h"
#include "logic/recalc_mode.h"
#include "logic/window_ops.h"

namespace tarvik {

// The main window's results a screen reader is told of.
enum class MainResult : std::uint8_t {
    Power,
    Current,
    SecondaryCurrent,
    ShortCircuitCurrent,
    Overload,
    SecondaryOverload,
};

// The main window's results, in the order a sentence names them: each result's name as a
// person says it, for sentences and accessible names alike, and the control that shows it.
// A result shown by a label is a readout; its unit is the one in figure_units.h.
struct ResultName {
    MainResult result;
    Ctl shownBy;
    std::string_view name;
};
inline constexpr std::array kResultNames{
    ResultName{MainResult::Power, Ctl::W, "Power"},
    ResultName{MainResult::Current, Ctl::A, "Current"},
    ResultName{MainResult::SecondaryCurrent, Ctl::A2, "Secondary current"},
    ResultName{MainResult::ShortCircuitCurrent, Ctl::Fault, "Short-circuit current"},
    ResultName{MainResult::Overload, Ctl::A1, "Overload current"},
    ResultName{MainResult::SecondaryOverload, Ctl::A2M, "Secondary overload current"},
};
inline constexpr std::size_t kResultCount = kResultNames.size();

// The table is indexed by MainResult, and every result shown has a unit to be said with.
constexpr bool ResultsInOrder() {
    for (std::size_t i = 0; i < kResultCount; ++i)
        if (static_cast<std::size_t>(kResultNames[i].result) != i ||
            !HasFigureUnit(kResultNames[i].shownBy))
            return false;
    return true;
}
static_assert(ResultsInOrder(), "kResultNames is indexed by MainResult, each with its unit");

// The place of the result `c` shows in kResultNames; kResultCount for any other control.
constexpr std::size_t ResultIndexShownBy(Ctl c) {
    std::size_t i = 0;
    while (i < kResultCount && kResultNames[i].shownBy != c) ++i;
    return i;
}
// Whether `c` shows a result.
constexpr bool ShowsAResult(Ctl c) {
    return ResultIndexShownBy(c) < kResultCount;
}
// Its name; empty for any other control.
constexpr std::string_view ResultNameShownBy(Ctl c) {
    return ShowsAResult(c) ? kResultNames[ResultIndexShownBy(c)].name : std::string_view();
}
// A result shown by a label, drawn as a readout, its value in its accessible name.
constexpr bool IsReadout(Ctl c) {
    return ShowsAResult(c) && Spec(c).kind == Kind::Label;
}
// The unit label beside a readout: the unit is in the readout's name already.
constexpr bool IsUnitOfReadout(Ctl c) {
    for (const ResultName& r : kResultNames)
        if (IsReadout(r.shownBy) && UnitLabelOf(r.shownBy) == c) return true;
    return false;
}

// An input field as a sentence names it when another input changes its value.
struct FieldName {
    Ctl field;
    std::string_view name;
};
inline constexpr std::array kFieldNames{
    FieldName{Ctl::V, "Voltage"},
    FieldName{Ctl::V2, "Secondary voltage"},
    FieldName{Ctl::A, ResultNameShownBy(Ctl::A)},
    FieldName{Ctl::W, ResultNameShownBy(Ctl::W)},
    FieldName{Ctl::Factor, "Power factor"},
    FieldName{Ctl::Imped, "Impedance"},
};

// The words said when the recalculation turns round: the power worked out from the current,
// or the current from the power (the formula on the screen shows which).
constexpr std::string_view ModeSaid(RecalcMode mode) {
    return mode == RecalcMode::Power ? "Power from current" : "Current from power";
}

// The words said when the main window's inputs and results are on the clipboard.
inline constexpr std::string_view kResultsCopiedSaid = "Results copied";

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

// What an input says at once: its own answer (a stepped field's new value with its unit, a
// multiplier's new caption, the layout a switch went to), then the rest (each other input
// field in view whose value its handling changed, with its unit, and the recalculation's turn
// when it turned). Either may be empty.
struct InputSaid {
    std::string own;
    std::string rest;
    // Both as one sentence.
    std::string sentence() const;
};

class SpokenResults {
  public:
    // Ticks without a change, after the last input and the last changed result, before the
    // results are said.
    static constexpr int kSettleTicks = 10;

    SpokenResults();

    // An input of the user's at `c` begins (typing, a paste, a step by key or spin button, a
    // phase option, a multiplier, the layout switch) and ends; `running` is the mode the
    // ticks run as it ends. inputEnds returns what is said at once. Controls whose events are
    // no input are not tracked.
    void inputBegins(Ctl c, UserInput kind, bool transformerLayout);
    InputSaid inputEnds(bool transformerLayout, std::optional<RecalcMode> running);
    // Outside an input (a focus move, a tick): the words of the recalculation's turn when the
    // mode the ticks run is another than the one last said or run; else empty. No mode (no
    // timer running) is no turn.
    std::string modeTurned(std::optional<RecalcMode> running);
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
    std::string otherFieldsChanged(bool transformerLayout, RecalcMode computed) const;
    std::string unitOf(Ctl c) const;         // as its unit label shows it now
    std::string shownWithUnit(Ctl c) const;  // "750,000 VA"

    std::array<std::string, kControlCount> shown_{};  // what each control shows now
    std::array<std::string, kResultCount> heard_{};   // what the user last heard or saw settled
    std::optional<Ctl> input_;                        // the input running, while it runs
    std::optional<Ctl> stepped_;                      // the field it steps
    std::string before_;  // the stepped field's text or the multiplier's caption before
    std::array<std::string, kFieldNames.size()> fieldsBefore_{};  // every field's text before
    bool layoutBefore_ = false;
    // The power factor's text before a switch to the transformer layout, whose ticks force it
    // to 1: said with the results once they settle, when it changed.
    std::optional<std::string> factorBeforeSwitch_;
    RecalcMode mode_;  // the mode last run with a timer, as the user last heard it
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
std::string SayResult(MainResult r, std::string_view text, std::string_view unit);

// `part` added to `sentence` after a comma, its first letter small; the first part keeps its
// capital.
void AddToSentence(std::string& sentence, std::string_view part);

}  // namespace tarvik
