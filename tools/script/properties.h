// The properties a script can read, and how their values are written.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/script/script_parser.h"
#include "ui/scriptable_window.h"

namespace tarvik::script {

// A member of the calculator state as a script names it, and its value.
struct StateMember {
    std::string_view name;
    CalcValue (*value)(const CalcState&);
};

// The state members in their declared order.
inline constexpr StateMember kStateMembers[] = {
    {"Power", [](const CalcState& s) { return s.Power; }},
    {"Current", [](const CalcState& s) { return s.Current; }},
    {"ScaledCurrent", [](const CalcState& s) { return s.ScaledCurrent; }},
    {"Voltage", [](const CalcState& s) { return s.Voltage; }},
    {"SecCurrent", [](const CalcState& s) { return s.SecCurrent; }},
    {"SecVoltage", [](const CalcState& s) { return s.SecVoltage; }},
    {"FaultCurrent", [](const CalcState& s) { return CalcValue(s.FaultCurrent); }},
    {"SecCurrentFactor", [](const CalcState& s) { return s.SecCurrentFactor; }},
    {"CurrentFactor", [](const CalcState& s) { return s.CurrentFactor; }},
    {"HintLatch", [](const CalcState& s) { return CalcValue(s.HintLatch); }},
    {"OverRangeFlag", [](const CalcState& s) { return CalcValue(s.OverRangeFlag); }},
    {"PowerFactor", [](const CalcState& s) { return s.PowerFactor; }},
    {"Impedance", [](const CalcState& s) { return CalcValue(s.Impedance); }},
};

static_assert(std::size(kStateMembers) == kStateMemberCount,
              "every member of the state has its line in a dump");

// The member a script names, or nullptr.
const StateMember* FindStateMember(std::string_view name);

struct PropertyValue {
    std::string raw;
    bool isString = false;
    std::string rendered() const { return isString ? Quote(raw) : raw; }
};

// True when `property` belongs to `target`.
bool HasProperty(const Target& target, std::string_view property);

PropertyValue ReadProperty(const ScriptableWindow& w, const Target& target,
                           std::string_view property);

// Every "C.PROP=VALUE" line of a dump, sorted by "C.PROP" in byte order.
std::vector<std::string> DumpLines(const ScriptableWindow& w);
// The same for the window of the fault current at the panels and its controls.
std::vector<std::string> DumpPanelsLines(const ScriptableWindow& w);

}  // namespace tarvik::script
