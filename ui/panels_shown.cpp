#include "ui/panels_shown.h"

#include <algorithm>

#include "ui/panels_state.h"

namespace tarvik {

namespace {
using enum PanelField;

// The source's fields that belong to one kind of source; the rest show for both.
constexpr std::array kTransformerSourceFields{
    SrcRatingLabel,    SrcRating,    SrcPrimaryLabel, SrcPrimary, SrcSecondaryLabel, SrcSecondary,
    SrcImpedanceLabel, SrcImpedance, SrcPhaseLabel,   SrcPhase,   UtilityLabel,      Utility,
    ToleranceLabel,    Tolerance,    SecondaryLabel,  Secondary,  MotorLoadLabel,    MotorLoad,
};
constexpr std::array kServiceSourceFields{
    ServiceCurrentLabel, ServiceCurrent, ServiceVoltageLabel, ServiceVoltage,
    ServicePhaseLabel,   ServicePhase,   ServiceMotorsLabel,  ServiceMotors,
};
constexpr std::array kTransformerLineFields{
    XfHead, XfRating, XfImpedance, XfSecondary, XfPhase, XfMotorLoad, XfXR,
};

template <std::size_t N>
bool Among(const std::array<PanelField, N>& fields, PanelField field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}
}  // namespace

bool PanelShown(const PanelsSheet& sheet, PanelCtl c) {
    if (c.point == 0) {
        if (Among(kTransformerSourceFields, c.field)) return !sheet.serviceSource();
        if (Among(kServiceSourceFields, c.field)) return sheet.serviceSource();
        return true;
    }
    if (c.point > sheet.points()) return false;
    return !Among(kTransformerLineFields, c.field) || sheet.isTransformer(c.point);
}

std::optional<PanelCtl> NextPanelsTabStop(const PanelsSheet& sheet, std::optional<PanelCtl> from,
                                          bool forward) {
    const std::vector<PanelCtl> order = PanelsTabOrder(sheet.points());
    if (order.empty()) return std::nullopt;
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t at = forward ? -1 : n;
    if (from) {
        const auto found = std::find(order.begin(), order.end(), *from);
        if (found != order.end()) at = found - order.begin();
    }
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const std::ptrdiff_t i = ((at + (forward ? step : -step)) % n + n) % n;
        const PanelCtl c = order[static_cast<std::size_t>(i)];
        if (PanelShown(sheet, c) && sheet.offered(c)) return c;
    }
    return std::nullopt;
}

std::optional<PanelCtl> FocusAfterDialog(const PanelsSheet& sheet, std::optional<PanelCtl> held) {
    if (held && PanelShown(sheet, *held)) {
        const std::vector<PanelCtl> order = PanelsTabOrder(sheet.points());
        if (std::find(order.begin(), order.end(), *held) != order.end()) return held;
    }
    return NextPanelsTabStop(sheet, std::nullopt, true);
}

}  // namespace tarvik
