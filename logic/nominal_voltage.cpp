#include "logic/nominal_voltage.h"

#include <array>
#include <cmath>

#include "core/number_writing.h"

namespace tarvik {

namespace {
// The three-phase systems of ANSI C84.1 that exist only as a wye: at this line-to-line voltage
// no delta system is standard, so the neutral may be written.
struct WyeOnly {
    double lineToLine;
    double lineToNeutral;
};
constexpr std::array kWyeOnlySystems{WyeOnly{208, 120}};
}  // namespace

std::string NominalSystemVoltage(const RunLevel& level) {
    if (!std::isfinite(level.volts) || level.volts <= 0) return "";
    if (level.phase == Phase::Single) {
        const std::string whole = GroupedFigure(level.volts, 2);
        return (level.lineToNeutral ? GroupedFigure(level.volts / 2, 2) + "/" + whole : whole) +
               " V, 1-phase";
    }
    for (const WyeOnly& wye : kWyeOnlySystems)
        if (level.volts == wye.lineToLine)
            return GroupedFigure(wye.lineToLine, 2) + "Y/" + GroupedFigure(wye.lineToNeutral, 2) +
                   " V, 3-phase";
    return GroupedFigure(level.volts, 2) + " V, 3-phase";
}

}  // namespace tarvik
