// The calculator's values, shared by every handler of the main window.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/calc_value.h"

namespace tarvik {

struct CalcState {
    CalcValue Power;
    CalcValue Current;
    CalcValue ScaledCurrent;
    CalcValue Voltage;
    CalcValue SecCurrent;
    CalcValue SecVoltage;
    double FaultCurrent = 0;
    CalcValue SecCurrentFactor;
    CalcValue CurrentFactor;
    float HintLatch = 0;
    std::int16_t OverRangeFlag = 0;
    CalcValue PowerFactor;
    float Impedance = 0;
};

// Every member of `s` (const or not), in declared order, as a tuple of references. The
// structured binding names as many members as the struct has: a member added to CalcState
// without its name here does not compile, so whatever reads the state through this list
// (Identical, the driver's table of members) cannot leave it out.
template <class State>
requires std::same_as<std::remove_const_t<State>, CalcState>
constexpr auto Members(State& s) {
    auto& [power, current, scaledCurrent, voltage, secCurrent, secVoltage, faultCurrent,
           secCurrentFactor, currentFactor, hintLatch, overRangeFlag, powerFactor, impedance] = s;
    return std::tie(power, current, scaledCurrent, voltage, secCurrent, secVoltage, faultCurrent,
                    secCurrentFactor, currentFactor, hintLatch, overRangeFlag, powerFactor,
                    impedance);
}
inline constexpr std::size_t kStateMemberCount =
    std::tuple_size_v<decltype(Members(std::declval<const CalcState&>()))>;

// The same, bit for bit: CalcValue::identical, plain numbers by their bytes (so that 0 and -0
// differ).
inline bool SameBits(const CalcValue& a, const CalcValue& b) {
    return a.identical(b);
}
template <class Number>
requires std::is_arithmetic_v<Number>
bool SameBits(Number a, Number b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every member the same, bit for bit.
inline bool Identical(const CalcState& a, const CalcState& b) {
    return std::apply(
        [&b](const auto&... x) {
            return std::apply([&x...](const auto&... y) { return (SameBits(x, y) && ...); },
                              Members(b));
        },
        Members(a));
}

}  // namespace tarvik
