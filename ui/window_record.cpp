#include "ui/window_record.h"

#include "ui/control_rules.h"

namespace tarvik {

WindowRecord::WindowRecord() {
    for (const ControlSpec& spec : kControls) {
        Control& c = at(spec.id);
        c.color = spec.color;
        c.enabled = spec.enabled;
        c.tabStop = spec.tabStop;
    }
    about_.width = kAboutSize.width;
    about_.height = kAboutSize.height;
}

bool WindowRecord::reachable(Ctl c) const {
    if (ended_) return false;
    if (IsAbout(c)) return aboutOpen_;
    switch (Spec(c).kind) {
        case Kind::TextBox:
            return enabled(c);
        case Kind::SpinButton:
            return visible(c);
        default:
            return true;
    }
}

std::optional<Ctl> WindowRecord::tickTarget() const {
    if (ended_) return std::nullopt;
    if (enabled(Ctl::Timer1)) return Ctl::Timer1;
    if (enabled(Ctl::Timer2)) return Ctl::Timer2;
    return std::nullopt;
}

}  // namespace tarvik
