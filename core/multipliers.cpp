#include "core/multipliers.h"

#include <array>
#include <cmath>
#include <span>

#include "core/recalc.h"

namespace tarvik {

namespace {
// A row of a multiplier cycle: a multiplier equal to `from` steps to `to` (a 16-bit integer
// when `whole`), with the button's new caption. The last row also serves any value that
// matches no row.
struct FactorStep {
    double from;
    double to;
    bool whole;
    std::string_view caption;
};

constexpr std::array kCurrentCycle{
    FactorStep{1.25, 1.5, false, "150% of Current"},
    FactorStep{1.5, 1.67, false, "167% of Current"},
    FactorStep{1.67, 2, true, "200% of Current"},
    FactorStep{2, 3, true, "300% of Current"},
    FactorStep{3, 4, true, "400% of Current"},
    FactorStep{4, 6, true, "600% of Current"},
    FactorStep{0, 1.25, false, "125% of Current"},
};

constexpr std::array kSecondaryCycle{
    FactorStep{1.25, 1.5, false, "150% of Secondary Current"},
    FactorStep{1.5, 1.67, false, "167% of Secondary Current"},
    FactorStep{1.67, 2.25, false, "225% of Secondary Current"},
    FactorStep{2.25, 2.5, false, "250% of Secondary Current"},
    FactorStep{2.5, 3, true, "300% of Secondary Current"},
    FactorStep{0, 1.25, false, "125% of Secondary Current"},
};

const FactorStep& NextStep(std::span<const FactorStep> cycle, double factor) {
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
        if (factor == cycle[i].from) return cycle[i];
    return cycle.back();
}

void Step(CalcValue& factor, std::span<const FactorStep> cycle, WindowOps& ops, Ctl button) {
    const FactorStep& step = NextStep(cycle, factor.number());
    factor = step.whole ? CalcValue::Whole(static_cast<long long>(step.to)) : CalcValue(step.to);
    ops.setCaption(button, step.caption);
}
}  // namespace

void UpdateScaledCurrent(CalcState& s, WindowOps& ops) {
    s.ScaledCurrent = Multiply(s.Current, s.CurrentFactor);
    // A pasted current near the largest double can overflow the product.
    if (!std::isfinite(s.ScaledCurrent.number()))
        s.ScaledCurrent = Finite(s.ScaledCurrent.number());
    ops.setCaption(Ctl::A1,
                   FormatValue(s.ScaledCurrent, CurrentBandPattern(s.ScaledCurrent.number())));
}

void ClickCurrentMultiplier(CalcState& s, WindowOps& ops) {
    Step(s.CurrentFactor, kCurrentCycle, ops, Ctl::Command1);
    UpdateScaledCurrent(s, ops);
    s.HintLatch = 1;
}

void ClickSecondaryMultiplier(CalcState& s, WindowOps& ops) {
    Step(s.SecCurrentFactor, kSecondaryCycle, ops, Ctl::CommandSC);
    s.HintLatch = 1;
}

}  // namespace tarvik
