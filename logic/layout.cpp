/*
 * Translates between controls and their names through kControls, with a prefix for the About
 * window because both windows have a "Label1".
 */
#include "logic/layout.h"

#include <string>

namespace tarvik {

namespace {
constexpr std::string_view kAboutPrefix = "About.";
}

std::optional<Ctl> FindControl(std::string_view qualifiedName) {
    Form form = Form::Tarvik;
    std::string_view name = qualifiedName;
    if (name.starts_with(kAboutPrefix)) {
        form = Form::About;
        name.remove_prefix(kAboutPrefix.size());
    }
    // Form and name must both match: "About.Label1" gives AboutLabel1, plain "Label1" the main
    // window's label.
    for (const ControlSpec& spec : kControls)
        if (spec.form == form && spec.name == name) return spec.id;
    return std::nullopt;
}

std::string QualifiedName(Ctl c) {
    const ControlSpec& spec = Spec(c);
    std::string name = spec.form == Form::About ? std::string(kAboutPrefix) : std::string();
    name += spec.name;
    return name;
}

}  // namespace tarvik
