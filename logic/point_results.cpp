#include "logic/point_results.h"

#include "core/interrupting_rating.h"
#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/voltage_drop.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
std::string Advice() {
    return GroupedFigure(kFeederDropAdvicePercent, 0) + " %";
}
}  // namespace

std::string DutyText(const PointDuty& duty) {
    if (duty.rating != 0)
        return std::string(duty.holds ? "holds, " : "FAILS, ") + std::to_string(duty.percent) +
               " %";
    return duty.neededKA ? "needs " + std::to_string(*duty.neededKA) + " kA"
                         : "needs over " + std::to_string(kInterruptingRatingsKA.back()) + " kA";
}

std::string DutySpoken(const PointDuty& duty) {
    if (duty.rating == 0) return DutyText(duty);
    return std::string(kRatingNames[duty.rating]) + (duty.holds ? " holds" : " FAILS");
}

std::string DropPercentText(double percent) {
    return GroupedFixed(percent, kDropDecimals);
}

bool DropOverAdvice(double percent) {
    // The shown text read back is the decimal shown, exactly as a reader compares it.
    const std::optional<double> shown = TextToNumber(FixedFigure(percent, kDropDecimals));
    return shown && *shown > kFeederDropAdvicePercent;
}

std::string DropText(const PointDrop& drop) {
    return GroupedFixed(drop.volts, kDropDecimals) + " V, " + DropPercentText(drop.percent) + " %" +
           (drop.high ? " (over " + Advice() + ")" : "");
}

std::string DropSpoken(const PointDrop& drop) {
    return "drop " + DropPercentText(drop.percent) + " %" + (drop.high ? ", over " + Advice() : "");
}

}  // namespace tarvik
