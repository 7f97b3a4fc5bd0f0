// The ladders of standard values that the spin buttons and arrow keys walk: supply voltages,
// phase pairs, rounded currents, transformer ratings with their typical impedances, rounded
// powers, power factors in hundredths and the impedance grid. Pure functions of a value (and
// of the length of the text it was read from); the handlers in *_steps.cpp apply them to the
// window.
//
// Every result is finite: a step whose arithmetic would overflow leaves the value as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/calc_value.h"

namespace tarvik {

// Voltages (VS on the system voltage, V2S on the secondary voltage). A ladder row that fires
// gives a whole number; the low rows add or subtract whole steps in the value's own kind.
CalcValue VoltageSpinUp(const CalcValue& v, bool threePhase, bool secondary);
CalcValue VoltageSpinDown(const CalcValue& v, bool threePhase, bool secondary);

// Line-to-line and line-to-neutral pairs (208/120, 480/277, ..., 27600/15935): the paired
// value when `v` equals one of the other column, else `v` unchanged.
CalcValue ToSinglePhase(const CalcValue& v);
CalcValue ToThreePhase(const CalcValue& v);

// Typical transformer impedances (%) that the phase options swap.
inline constexpr float kThreePhaseImpedance = 2.0F;
inline constexpr float kSinglePhaseImpedance = 1.6F;

// One step of the current (AS). `la` is the length of the text of A.
struct CurrentStep {
    CalcValue current{};
    std::string_view pattern{};  // the display pattern for A
    bool outOfRange = false;     // the lower limit was hit: the message comes before the store
};
CurrentStep CurrentSpinUp(const CalcValue& current, std::size_t la);
CurrentStep CurrentSpinDown(const CalcValue& current, std::size_t la);

// One step of the power (PS). `l` is the length of the text of W; `ladder` is the rating
// ladder of the transformer layout, or None for the magnitude steps alone.
enum class RatingLadder : std::uint8_t { None, SinglePhase, ThreePhase };
struct PowerStep {
    CalcValue power{};
    bool rating = false;               // a transformer rating was chosen: Imped is rewritten
    std::optional<float> impedance{};  // the rating's typical impedance, when it has one
    bool outOfRange = false;           // below the lower limit: message, then `power` (1E-12)
};
PowerStep PowerSpinUp(const CalcValue& power, std::size_t l, RatingLadder ladder);
PowerStep PowerSpinDown(const CalcValue& power, std::size_t l, RatingLadder ladder);

// Power factor in hundredths: a single, or the whole number 0 (down from 0.01 or less) or
// 1 (up from 1 or more).
CalcValue PowerFactorStepUp(const CalcValue& pf);
CalcValue PowerFactorStepDown(const CalcValue& pf);

// Impedance grid: up by 0.1 below 2 and by 0.5 up to 20, then back to 0.1; down by 0.25 to
// 2.25, then by 0.1 to 0.1, then back to 20.
float ImpedanceStepUp(float z);
float ImpedanceStepDown(float z);

}  // namespace tarvik
