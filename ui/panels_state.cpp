#include "ui/panels_state.h"

#include <algorithm>
#include <ctime>

#include "core/centring.h"

namespace tarvik {

bool PanelsState::open(int screenWidth, int screenHeight) {
    if (open_) return false;
    open_ = true;
    geometry_.left = CentredOrigin(screenWidth, geometry_.width);
    geometry_.top = CentredOrigin(screenHeight, geometry_.height);
    refresh();
    return true;
}

bool PanelsState::refresh() {
    if (!open_ || !figures_) return false;
    return sheet_.setMainFigures(figures_());
}

std::string PanelsState::shownText(PanelCtl c) const {
    switch (PanelSpec(c).kind) {
        case PanelKind::TextBox:
            return sheet_.text(c);
        case PanelKind::ComboBox:
            return std::string(PanelsSheet::Items(c.field)[sheet_.chosen(c)]);
        default:
            return sheet_.caption(c);
    }
}

void PanelsState::inputComing() {
    if (pending_) return;
    pending_ = true;
    before_ = sheet_.readout();
}

std::string PanelsState::settled() {
    if (!pending_) return "";
    pending_ = false;
    return SpokenChange(before_, sheet_.readout(), sheet_);
}

bool TabReachesPanelsButton(std::optional<Ctl> from, std::optional<Ctl> next, bool forward) {
    auto place = [](std::optional<Ctl> c) {
        return c ? std::find(kTabOrder.begin(), kTabOrder.end(), *c) - kTabOrder.begin() : -1;
    };
    if (!from) return false;  // Tab from nowhere, or from the button itself
    if (!next) return true;
    return forward ? place(*next) <= place(*from) : place(*next) >= place(*from);
}

std::string PanelsState::TodayIso() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace tarvik
