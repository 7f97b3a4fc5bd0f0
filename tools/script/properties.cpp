#include "tools/script/properties.h"

#include <algorithm>
#include <array>
#include <span>

#include "logic/layout.h"
#include "logic/recalc_mode.h"

namespace tarvik::script {

namespace {
constexpr std::array<std::string_view, 5> kTextBoxProps{"enabled", "sellength", "selstart",
                                                        "tabstop", "text"};
constexpr std::array<std::string_view, 2> kLabelProps{"caption", "color"};
constexpr std::array<std::string_view, 1> kCaptionProps{"caption"};
constexpr std::array<std::string_view, 2> kOptionProps{"caption", "selected"};
constexpr std::array<std::string_view, 1> kTimerProps{"enabled"};
constexpr std::array<std::string_view, 1> kSpinProps{"visible"};
constexpr std::array<std::string_view, 8> kMainProps{"beeps", "caption", "focus", "height",
                                                     "left",  "mode",    "top",   "width"};
constexpr std::string_view kSpokenProp = "spoken";
// The panels window's title as its title bar shows it (the study's file, a star while
// changed).
constexpr std::string_view kTitleProp = "title";
// Whether a control of the panels window takes input now (a choice that does not apply is not
// offered).
constexpr std::string_view kEnabledProp = "enabled";
constexpr std::array<std::string_view, 6> kAboutProps{"caption", "height", "left",
                                                      "open",    "top",    "width"};

// The main window's controls a dump leaves out, so that a dump prints what it printed before
// they were in the layout table; a script reads them by name (`PanelsButton.caption`).
constexpr std::array kNotDumped{Ctl::PanelsButton};

constexpr std::array<std::string_view, 2> kPanelBoxProps{"invalid", "text"};
constexpr std::array<std::string_view, 1> kTextProps{"text"};
constexpr std::array<std::string_view, 7> kPanelsProps{"Points", "caption", "height", "left",
                                                       "open",   "top",     "width"};

// The spans returned here and by ControlProps point into the constant tables above, so they stay
// valid for the whole run. A kind outside the cases gives an empty span, which means no readable
// names and no dump lines.
std::span<const std::string_view> PanelProps(PanelCtl c) {
    switch (PanelSpec(c).kind) {
        case PanelKind::TextBox:
            return kPanelBoxProps;
        case PanelKind::ComboBox:
            return kTextProps;
        case PanelKind::Label:
        case PanelKind::CommandButton:
        case PanelKind::Picture:
            return kCaptionProps;
    }
    return {};
}

// The clipboard's text (and the date of calculation the panels window shows) with today's
// date written as DATE, so that a script's expectations hold on any day.
std::string WithoutDate(std::string text) {
    // Today's date is fetched once and each occurrence of it is replaced; other dates in the text
    // stay as they are. The search resumes at the start of the inserted DATE, which has no digits
    // and so cannot match a date again.
    const std::string today = PanelsState::TodayIso();
    for (std::size_t at = text.find(today); at != std::string::npos; at = text.find(today, at))
        text.replace(at, today.size(), "DATE");
    return text;
}

std::span<const std::string_view> ControlProps(Ctl c) {
    switch (Spec(c).kind) {
        case Kind::TextBox:
            return kTextBoxProps;
        case Kind::Label:
            return kLabelProps;
        case Kind::CommandButton:
        case Kind::Frame:
            return kCaptionProps;
        case Kind::OptionButton:
            return kOptionProps;
        case Kind::Timer:
            return kTimerProps;
        case Kind::SpinButton:
            return kSpinProps;
        case Kind::PictureBox:
            return {};
    }
    return {};
}

// State members have no table: their two forms, the bare value and `kind`, are handled directly in
// HasProperty and ReadProperty.
std::span<const std::string_view> PropsOf(const Target& t) {
    switch (t.what) {
        case Target::What::Control:
            return ControlProps(t.control);
        case Target::What::Main:
            return kMainProps;
        case Target::What::About:
            return kAboutProps;
        case Target::What::State:
            return {};
        case Target::What::PanelControl:
            return PanelProps(t.panel);
        case Target::What::Panels:
            return kPanelsProps;
        case Target::What::Clipboard:
            return kTextProps;
    }
    return {};
}

// The flag makes rendered() put quotes around the text. Numbers and booleans go out bare, so the
// text 5 and the number 5 look different in a dump.
PropertyValue Str(std::string s) {
    return {std::move(s), true};
}
PropertyValue Num(long long v) {
    return {std::to_string(v), false};
}
PropertyValue Bool(bool v) {
    return {v ? "true" : "false", false};
}

// Each colour part gives exactly two digits, the high half first: a part of 10 becomes 0a, since
// 10 >> 4 is 0 and 10 & 0xF is 10.
std::string Hex(Rgb c) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string out = "#";
    for (std::uint8_t part : {c.r, c.g, c.b}) {
        out += kDigits[part >> 4];
        out += kDigits[part & 0xF];
    }
    return out;
}

// The mode is not read from the window as such but worked out from which of the two timers is
// enabled. "none" stands for the case where RunningMode finds no mode in that pair.
std::string_view ModeName(const ScriptableWindow& w) {
    const std::optional<RecalcMode> mode =
        RunningMode(w.enabledOf(Ctl::Timer1), w.enabledOf(Ctl::Timer2));
    if (!mode) return "none";
    return *mode == RecalcMode::Power ? "power" : "current";
}
}  // namespace

// The pointer refers to an element of the constant table, so a caller may keep it and must not
// free it. Names are compared exactly, including upper and lower case.
const StateMember* FindStateMember(std::string_view name) {
    for (const StateMember& member : kStateMembers)
        if (member.name == name) return &member;
    return nullptr;
}

bool HasProperty(const Target& target, std::string_view property) {
    if (target.what == Target::What::State) return property.empty() || property == "kind";
    // The last sentence said to a screen reader for either window: readable, but no part of a
    // dump, so that a dump prints what it always printed.
    if ((target.what == Target::What::Main || target.what == Target::What::Panels) &&
        property == kSpokenProp)
        return true;
    if (target.what == Target::What::Panels && property == kTitleProp) return true;
    // Whether a control of the panels window takes input: readable, no part of `dump Panels`.
    if (target.what == Target::What::PanelControl && property == kEnabledProp) return true;
    const auto props = PropsOf(target);
    return std::find(props.begin(), props.end(), property) != props.end();
}

PropertyValue ReadProperty(const ScriptableWindow& w, const Target& t, std::string_view p) {
    if (t.what == Target::What::State) {
        const StateMember* member = FindStateMember(t.name);
        if (member == nullptr) return Str({});
        const CalcValue value = member->value(w.state());
        return Str(p == "kind" ? std::string(value.kindName()) : value.textForm());
    }
    if (t.what == Target::What::Clipboard) return Str(WithoutDate(w.clipboardText()));
    if (t.what == Target::What::Panels) {
        const PanelsGeometry g = w.panelsGeometry();
        if (p == "caption") return Str(std::string(kPanelsCaption));
        if (p == "open") return Bool(w.panelsOpen());
        if (p == "Points") return Num(w.panelsPoints());
        if (p == kSpokenProp) return Str(w.panelsSpoken());
        if (p == kTitleProp) return Str(w.panelsTitle());
        if (p == "width") return Num(g.width);
        if (p == "height") return Num(g.height);
        if (p == "left") return Num(g.left);
        return Num(g.top);
    }
    if (t.what == Target::What::PanelControl) {
        if (p == "invalid") return Bool(w.panelsInvalidOf(t.panel));
        if (p == kEnabledProp) return Bool(w.panelsEnabledOf(t.panel));
        // The date of calculation, today's written DATE as on the clipboard.
        if (t.panel.field == PanelField::Calculated)
            return Str(WithoutDate(w.panelsTextOf(t.panel)));
        return Str(w.panelsTextOf(t.panel));
    }
    if (t.what == Target::What::Main || t.what == Target::What::About) {
        const Form f = t.what == Target::What::Main ? Form::Tarvik : Form::About;
        if (p == "caption") return Str(w.windowCaption(f));
        if (p == "width") return Num(w.widthOf(f));
        if (p == "height") return Num(w.heightOf(f));
        if (p == "left") return Num(w.leftOf(f));
        if (p == "top") return Num(w.topOf(f));
        if (p == "open") return Bool(w.aboutOpen());
        if (p == "beeps") return Num(w.beepCount());
        if (p == "mode") return Str(std::string(ModeName(w)));
        if (p == kSpokenProp) return Str(w.spoken());
        const auto focus = w.focusHolder();
        return Str(focus ? QualifiedName(*focus) : std::string());
    }
    const Ctl c = t.control;
    if (p == "text") return Str(w.textOf(c));
    if (p == "caption") return Str(w.captionOf(c));
    if (p == "color") return Str(Hex(w.colorOf(c)));
    if (p == "enabled") return Bool(w.enabledOf(c));
    if (p == "visible") return Bool(w.visibleOf(c));
    if (p == "tabstop") return Bool(w.tabStopOf(c));
    if (p == "selected") return Bool(w.selectedOf(c));
    const auto [start, length] = w.selectionOf(c);
    return Num(p == "selstart" ? start : length);
}

std::vector<std::string> DumpLines(const ScriptableWindow& w) {
    std::vector<std::pair<std::string, std::string>> rows;
    auto add = [&](const std::string& name, const Target& t, std::string_view prop) {
        rows.emplace_back(name + "." + std::string(prop), ReadProperty(w, t, prop).rendered());
    };
    for (const ControlSpec& spec : kControls) {
        if (std::find(kNotDumped.begin(), kNotDumped.end(), spec.id) != kNotDumped.end()) continue;
        const Target t{Target::What::Control, spec.id, QualifiedName(spec.id)};
        for (std::string_view prop : ControlProps(spec.id)) add(t.name, t, prop);
    }
    const Target main{Target::What::Main, {}, "Tarvik"};
    for (std::string_view prop : kMainProps) add("Tarvik", main, prop);
    const Target about{Target::What::About, {}, "About"};
    for (std::string_view prop : kAboutProps) add("About", about, prop);
    for (const StateMember& member : kStateMembers) {
        const Target t{Target::What::State, {}, std::string(member.name)};
        // The bare value has an empty property name, so the key is built here; `add` would leave a
        // dot at its end.
        rows.emplace_back("state." + t.name, ReadProperty(w, t, "").rendered());
        rows.emplace_back("state." + t.name + ".kind", ReadProperty(w, t, "kind").rendered());
    }
    // Sorting happens before key and value are joined, because '.' comes before '=' in byte order.
    // As keys, state.Power comes before state.Power.kind; as finished lines, state.Power.kind=
    // would come before state.Power=.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (auto& [key, value] : rows) lines.push_back(key + "=" + value);
    return lines;
}

std::vector<std::string> DumpPanelsLines(const ScriptableWindow& w) {
    std::vector<std::string> lines;
    auto add = [&](const Target& t, std::string_view prop) {
        lines.push_back(t.name + "." + std::string(prop) + "=" +
                        ReadProperty(w, t, prop).rendered());
    };
    for (const PanelCtl c : PanelControls(w.panelsPoints())) {
        Target t{Target::What::PanelControl, {}, "Panels." + PanelName(c)};
        t.panel = c;
        for (std::string_view prop : PanelProps(t.panel)) add(t, prop);
    }
    const Target panels{Target::What::Panels, {}, "Panels"};
    for (std::string_view prop : kPanelsProps) add(panels, prop);
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find('=')) < b.substr(0, b.find('='));
    });
    return lines;
}

}  // namespace tarvik::script
