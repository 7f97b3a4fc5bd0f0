#include "ui/spoken_results.h"

#include "core/text_trim.h"

namespace tarvik {

namespace {
constexpr std::string_view kAmperes = "A";
constexpr std::string_view kDefaultPowerUnit = "VA";

std::size_t Index(Result r) {
    return static_cast<std::size_t>(r);
}
std::size_t Idx(Ctl c) {
    return static_cast<std::size_t>(c);
}

const ResultName& NameOf(Result r) {
    return kResultNames[Index(r)];
}

bool Heard(Result r, HeardResults heard, std::optional<Ctl> multiplier) {
    switch (r) {
        case Result::Power:
            return heard.computed == RecalcMode::Power;
        case Result::Current:
            return heard.computed == RecalcMode::Current;
        case Result::SecondaryCurrent:
        case Result::ShortCircuitCurrent:
            return heard.transformerLayout;
        case Result::Overload:
            return multiplier == Ctl::Command1;
        case Result::SecondaryOverload:
            return multiplier == Ctl::CommandSC;
    }
    return false;
}

}  // namespace

SpokenResults::SpokenResults() {
    // The window starts with the texts of its layout, and a user has seen them.
    for (const ControlSpec& spec : kControls) shown_[Idx(spec.id)] = spec.initial;
    for (const ResultName& r : kResultNames) heard_[Index(r.result)] = shown_[Idx(r.shownBy)];
}

void SpokenResults::inputBegins(Ctl c, UserInput kind, bool transformerLayout) {
    if (!ChangesInputs(c) && c != Ctl::Trbutton) return;
    // Only a field and its spin button step; an arrow key elsewhere changes nothing.
    if (kind == UserInput::Step && !SteppedField(c)) return;
    input_ = c;
    pending_ = true;
    quietTicks_ = 0;
    layoutBefore_ = transformerLayout;
    stepped_ = kind == UserInput::Step ? SteppedField(c) : std::nullopt;
    if (stepped_) before_ = shown_[Idx(*stepped_)];
    if (IsMultiplier(c)) before_ = shown_[Idx(c)];
}

std::string SpokenResults::inputEnds(bool transformerLayout) {
    if (!input_) return {};
    const Ctl c = *input_;
    const std::optional<Ctl> stepped = stepped_;
    input_.reset();
    stepped_.reset();
    if (stepped) {
        const std::string& now = shown_[Idx(*stepped)];
        return now != before_ ? now : std::string();
    }
    if (IsMultiplier(c)) {
        multiplier_ = c;
        const std::string& now = shown_[Idx(c)];
        return now != before_ ? now : std::string();
    }
    if (c == Ctl::Trbutton && transformerLayout != layoutBefore_) {
        // The secondary and short-circuit currents come into view: they are news, as a
        // changed result is.
        if (transformerLayout) {
            heard_[Index(Result::SecondaryCurrent)].clear();
            heard_[Index(Result::ShortCircuitCurrent)].clear();
        }
        return std::string(transformerLayout ? kTransformerLayoutSaid : kCompactLayoutSaid);
    }
    return {};
}

void SpokenResults::shown(Ctl c, std::string_view text) {
    std::string& now = shown_[Idx(c)];
    if (now == text) return;
    now = text;
    for (const ResultName& r : kResultNames) {
        if (r.shownBy != c) continue;
        // Without an input pending, a change is no answer to the user (the first tick
        // filling the results): it becomes what the user has seen.
        if (!pending_) heard_[Index(r.result)] = now;
        quietTicks_ = 0;
    }
}

std::string SpokenResults::tick(HeardResults heard) {
    if (!pending_ || ++quietTicks_ < kSettleTicks) return {};
    pending_ = false;
    // The unit shown beside the power: " W" below a power factor of 1, else "VA".
    std::string_view powerUnit = TrimmedOf(shown_[Idx(Ctl::VA)]);
    if (powerUnit.empty()) powerUnit = kDefaultPowerUnit;
    std::string sentence;
    for (const ResultName& r : kResultNames) {
        const std::string& now = shown_[Idx(r.shownBy)];
        std::string& before = heard_[Index(r.result)];
        if (Heard(r.result, heard, multiplier_) && !now.empty() && now != before) {
            std::string said =
                SayResult(r.result, now, r.result == Result::Power ? powerUnit : kAmperes);
            // One sentence: only its first word keeps its capital.
            if (!sentence.empty()) {
                sentence += ", ";
                said[0] = static_cast<char>(said[0] - 'A' + 'a');
            }
            sentence += said;
        }
        before = now;
    }
    multiplier_.reset();
    return sentence;
}

bool IsMultiplier(Ctl c) {
    return c == Ctl::Command1 || c == Ctl::CommandSC;
}

bool ChangesInputs(Ctl c) {
    switch (Spec(c).kind) {
        case Kind::TextBox:
        case Kind::SpinButton:
        case Kind::OptionButton:
            return true;
        default:
            return IsMultiplier(c);
    }
}

std::string SayResult(Result r, std::string_view text, std::string_view unit) {
    std::string said(NameOf(r).name);
    said += ' ';
    said += text;
    said += ' ';
    said += unit;
    return said;
}

}  // namespace tarvik
