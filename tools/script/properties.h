// The properties a script can read, and how their values are written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/script/script_parser.h"
#include "ui/scriptable_window.h"

namespace tarvik::script {

// The state members in their declared order.
inline constexpr std::string_view kStateMembers[] = {
    "Power",         "Current",      "ScaledCurrent",    "Voltage",       "SecCurrent",
    "SecVoltage",    "FaultCurrent", "SecCurrentFactor", "CurrentFactor", "HintLatch",
    "OverRangeFlag", "PowerFactor",  "Impedance",
};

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

}  // namespace tarvik::script
