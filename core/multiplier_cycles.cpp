#include "core/multiplier_cycles.h"

#include <array>
#include <span>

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

MultiplierStep Next(std::span<const FactorStep> cycle, const CalcValue& factor) {
    const double now = factor.number();
    const FactorStep* step = &cycle.back();
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
        if (now == cycle[i].from) {
            step = &cycle[i];
            break;
        }
    return {step->whole ? CalcValue::Whole(static_cast<long long>(step->to)) : CalcValue(step->to),
            step->caption};
}
}  // namespace

MultiplierStep NextCurrentMultiplier(const CalcValue& factor) {
    return Next(kCurrentCycle, factor);
}

MultiplierStep NextSecondaryMultiplier(const CalcValue& factor) {
    return Next(kSecondaryCycle, factor);
}

}  // namespace tarvik
