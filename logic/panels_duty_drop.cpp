// What the fault current at each point is for: whether the equipment there can interrupt it,
// and the voltage drop along the same runs.
#include <algorithm>
#include <cmath>

#include "core/interrupting_rating.h"
#include "core/number_writing.h"
#include "core/transformer_drop.h"
#include "core/voltage_drop.h"
#include "logic/panels_sheet.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;
}  // namespace

// Each point with figures: its equipment against the largest figure of the point, the one on
// its label.
void PanelsSheet::checkDuties() {
    for (int k = 1; k <= points(); ++k) {
        PointResult& r = results_[static_cast<std::size_t>(k - 1)];
        if (!r.figures) continue;
        const double most = std::round(r.figures->labelAmps);
        PointDuty duty{.rating = item(k, Rating), .neededKA = std::nullopt};
        if (duty.rating == 0) {
            duty.neededKA = LowestRatingHolding(most);
        } else {
            const InterruptingDuty d = DutyOf(most, kInterruptingRatingsKA[duty.rating - 1]);
            duty.holds = d.holds;
            duty.percent = d.percent;
        }
        r.duty = duty;
    }
}

// The drop to a point: its feeder's and its own run's, by the effective impedance of the run's
// size, metal and conduit at the loads' power factor; on the source's level the volts of the
// runs added as one sum, in percent of the level's voltage. Through a transformer the percent
// above carries on, the primary run's drop at the primary current the load draws, and the
// transformer's own drop at its load. No drop where the point, or a point before it, has no
// load current or no table row.
Result<PointDrop> PanelsSheet::dropTo(int point, const PointFigures& f,
                                      std::optional<double> feederVolts, double basePercent,
                                      const std::string& feederWhy,
                                      std::optional<double> powerFactor) const {
    if (!feederVolts) return Problem{feederWhy};
    const std::optional<double> amps = value({Load, Point(point)});
    const std::size_t size = item(point, Size);
    const auto metal = static_cast<tarvik::Metal>(item(point, PanelField::Metal));
    const std::optional<double> ze =
        powerFactor
            ? EffectiveImpedance(size, metal,
                                 static_cast<tarvik::Raceway>(item(point, PanelField::Raceway)),
                                 *powerFactor)
            : std::nullopt;
    if (!amps || !ze) {
        if (powerFactor && !ze)
            return Problem{"No voltage drop: the resistance table has no row for " +
                           std::string(kSizeNames[size]) + " " +
                           InSentence(kMetalNames[static_cast<std::size_t>(metal)])};
        if (powerFactor && Trimmed(text({Load, Point(point)})).empty())
            return Problem{"No voltage drop: enter the load current of this run"};
        return Problem{};
    }
    PointDrop drop{.loadAmps = *amps};
    if (!f.transformer) {
        drop.volts =
            *feederVolts + RunVoltageDrop(f.level.phase, *amps, *ze, f.run.lengthFeet, f.run.sets);
        drop.percent = basePercent + drop.volts / f.level.volts * 100;
    } else {
        // The load is the transformer's secondary current; its primary run carries it in the
        // ratio of the voltages.
        const DownstreamTransformer& t = f.transformer->transformer;
        const double primaryAmps = *amps * t.secondaryVolts / t.primaryVolts;
        const double runVolts =
            RunVoltageDrop(PhaseOf(t.kind) == Phase::Single ? Phase::Single : f.level.phase,
                           primaryAmps, *ze, f.run.lengthFeet, f.run.sets);
        const double abovePercent = basePercent + (*feederVolts + runVolts) / f.level.volts * 100;
        const std::optional<double> own = TransformerDropPercent(
            t.impedancePercent, f.transformer->xOverR, *amps, FullLoadCurrent(t), *powerFactor);
        if (!own)
            return Problem{"No voltage drop: the transformer's own drop cannot be worked out"};
        drop.transformerPercent = *own;
        drop.percent = abovePercent + *own;
        drop.volts = drop.percent / 100 * t.secondaryVolts;
    }
    drop.high = DropOverAdvice(drop.percent);
    return drop;
}

}  // namespace tarvik
