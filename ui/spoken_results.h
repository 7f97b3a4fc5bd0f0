// What a screen reader is told of the results. After the user changes an input, the results
// that then change are said once, in one sentence, when they have stayed the same for a
// moment: nothing while a number is still being typed, nothing on a tick that changed
// nothing, nothing when the results end where they were. Time passes in ticks of Timer1 or
// Timer2; a tick with nothing pending only counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/recalc_mode.h"
#include "logic/window_ops.h"

namespace tarvik {

enum class Result : std::uint8_t { Power, Current, SecondaryCurrent, ShortCircuitCurrent };
inline constexpr std::size_t kResultCount = 4;

// The results a user hears: the one the recalculation computes (power or current), and in the
// transformer layout also the secondary and the short-circuit current.
struct HeardResults {
    RecalcMode computed;  // current mode: the current is heard; power mode: the power
    bool transformerLayout;
};

class SpokenResults {
  public:
    // Ticks without a change, after the last input and the last changed result, before the
    // results are said.
    static constexpr int kSettleTicks = 10;

    // The user changed an input: typed, pasted, stepped, chose a phase or a multiplier.
    void inputChanged();
    // The text a result shows now (the number, without its unit).
    void shown(Result r, std::string_view text);
    // One tick. Returns the sentence to say when the results have settled after an input and
    // a heard one differs from what was last said or shown before the input; else empty.
    std::string tick(HeardResults heard);
    // An input whose results are still to be said: the ticks must go on to count the quiet.
    bool pending() const { return pending_; }

  private:
    std::array<std::string, kResultCount> shown_{};  // what each result shows now
    std::array<std::string, kResultCount> heard_{};  // what the user last heard or saw settled
    bool pending_ = false;                           // an input not yet followed by its results
    int quietTicks_ = 0;
};

// The result a control shows: W, A, A2 and Fault.
std::optional<Result> ResultShownBy(Ctl c);
// The controls whose user events are inputs of the calculation: the text boxes (and the keys
// that step them), the spin buttons, the phase options and the multipliers.
bool ChangesInputs(Ctl c);
bool IsMultiplier(Ctl c);

// "Power 8,304 VA": a result's name, its text and its unit, as a person would say them.
std::string SayResult(Result r, std::string_view text);

}  // namespace tarvik
