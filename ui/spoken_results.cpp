#include "ui/spoken_results.h"

#include "core/text_trim.h"
#include "ui/control_rules.h"

namespace tarvik {

namespace {
std::size_t Index(MainResult r) {
    return static_cast<std::size_t>(r);
}
std::size_t Idx(Ctl c) {
    return static_cast<std::size_t>(c);
}

const ResultName& NameOf(MainResult r) {
    return kResultNames[Index(r)];
}

bool Heard(MainResult r, HeardResults heard, std::optional<Ctl> multiplier) {
    switch (r) {
        case MainResult::Power:
            return heard.computed == RecalcMode::Power;
        case MainResult::Current:
            return heard.computed == RecalcMode::Current;
        case MainResult::SecondaryCurrent:
        case MainResult::ShortCircuitCurrent:
            return heard.transformerLayout;
        case MainResult::Overload:
            return multiplier == Ctl::Command1;
        case MainResult::SecondaryOverload:
            return multiplier == Ctl::CommandSC;
    }
    return false;
}

// A field is in view when the layout's window holds it whole.
bool InView(Ctl c, bool transformerLayout) {
    const WindowSize size = transformerLayout ? kTransformerSize : kCompactSize;
    return InsideWindow(c, size.width, size.height);
}

}  // namespace

std::string InputSaid::sentence() const {
    std::string said = own;
    AddToSentence(said, rest);
    return said;
}

SpokenResults::SpokenResults()
    : mode_(RunningMode(Spec(Ctl::Timer1).enabled, Spec(Ctl::Timer2).enabled)
                .value_or(RecalcMode::Power)) {
    // The window starts with the texts of its layout, and a user has seen them.
    for (const ControlSpec& spec : kControls) shown_[Idx(spec.id)] = spec.initial;
    // Must follow the loop above, as it copies the texts just filled in; otherwise the initial
    // results would count as news after the first input.
    for (const ResultName& r : kResultNames) heard_[Index(r.result)] = shown_[Idx(r.shownBy)];
}

// The label texts come from shown_, so a unit label that has changed is said as it reads now.
std::string SpokenResults::unitOf(Ctl c) const {
    return UnitOf(c, [this](Ctl label) { return shown_[Idx(label)]; });
}

std::string SpokenResults::shownWithUnit(Ctl c) const {
    std::string said(TrimmedOf(shown_[Idx(c)]));
    const std::string unit = unitOf(c);
    if (!unit.empty()) said += ' ' + unit;
    return said;
}

// The fields the running input's handling changed besides the one it types into or steps: not
// the result the ticks compute (said once it settles), nor a field out of view or left empty.
std::string SpokenResults::otherFieldsChanged(bool transformerLayout, RecalcMode computed) const {
    // In power mode W is the result and is left to tick, while a changed A is said here as a
    // field; in current mode it is the other way round.
    const Ctl result = computed == RecalcMode::Power ? Ctl::W : Ctl::A;
    std::string said;
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        const Ctl f = kFieldNames[i].field;
        const std::string& now = shown_[Idx(f)];
        if (f == input_ || f == stepped_ || f == result || now == fieldsBefore_[i] ||
            TrimmedOf(now).empty() || !InView(f, transformerLayout))
            continue;
        AddToSentence(said, std::string(kFieldNames[i].name) + ' ' + shownWithUnit(f));
    }
    return said;
}

// mode_ takes the new mode as its words are returned, so a turn is said once, whoever asks first.
// With no mode running it stays as it was, and a restart in the same mode says nothing.
std::string SpokenResults::modeTurned(std::optional<RecalcMode> running) {
    if (!running || *running == mode_) return {};
    mode_ = *running;
    return std::string(ModeSaid(mode_));
}

void SpokenResults::inputBegins(Ctl c, UserInput kind, bool transformerLayout) {
    if (!ChangesInputs(c) && c != Ctl::Trbutton) return;
    // Only a field and its spin button step; an arrow key elsewhere changes nothing.
    if (kind == UserInput::Step && !SteppedField(c)) return;
    input_ = c;
    // A second input before the results are said restarts the count but leaves heard_ alone, so
    // quick inputs share one sentence, compared with the results before the first.
    pending_ = true;
    quietTicks_ = 0;
    layoutBefore_ = transformerLayout;
    stepped_ = kind == UserInput::Step ? SteppedField(c) : std::nullopt;
    if (stepped_) before_ = shown_[Idx(*stepped_)];
    if (IsMultiplier(c)) before_ = shown_[Idx(c)];
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        fieldsBefore_[i] = shown_[Idx(kFieldNames[i].field)];
}

InputSaid SpokenResults::inputEnds(bool transformerLayout, std::optional<RecalcMode> running) {
    if (!input_) return {};
    const Ctl c = *input_;
    InputSaid said;
    said.rest = otherFieldsChanged(transformerLayout, running.value_or(RecalcMode::Power));
    AddToSentence(said.rest, modeTurned(running));
    if (stepped_) {
        if (shown_[Idx(*stepped_)] != before_) said.own = shownWithUnit(*stepped_);
    } else if (IsMultiplier(c)) {
        multiplier_ = c;
        const std::string& now = shown_[Idx(c)];
        if (now != before_) said.own = now;
    } else if (c == Ctl::Trbutton && transformerLayout != layoutBefore_) {
        // The secondary and short-circuit currents come into view: they are news, as a
        // changed result is.
        if (transformerLayout) {
            heard_[Index(MainResult::SecondaryCurrent)].clear();
            heard_[Index(MainResult::ShortCircuitCurrent)].clear();
            factorBeforeSwitch_ = shown_[Idx(Ctl::Factor)];
        }
        said.own = transformerLayout ? kTransformerLayoutSaid : kCompactLayoutSaid;
    }
    input_.reset();
    stepped_.reset();
    return said;
}

void SpokenResults::shown(Ctl c, std::string_view text) {
    std::string& now = shown_[Idx(c)];
    // A result written again with the same text does not restart the quiet count; otherwise a tick
    // that rewrites its results would put the sentence off for good.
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
    std::string sentence;
    for (const ResultName& r : kResultNames) {
        const std::string& now = shown_[Idx(r.shownBy)];
        std::string& before = heard_[Index(r.result)];
        if (Heard(r.result, heard, multiplier_) && !now.empty() && now != before)
            AddToSentence(sentence, SayResult(r.result, now, unitOf(r.shownBy)));
        before = now;
    }
    // The power factor the transformer layout forced to 1 is said with the results it
    // changed.
    if (factorBeforeSwitch_ && shown_[Idx(Ctl::Factor)] != *factorBeforeSwitch_ &&
        !TrimmedOf(shown_[Idx(Ctl::Factor)]).empty())
        AddToSentence(sentence, "power factor " + std::string(TrimmedOf(shown_[Idx(Ctl::Factor)])));
    factorBeforeSwitch_.reset();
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
            // The multipliers are told by their ids, as their kind is not among those above. The
            // layout switch is not an input here; inputBegins lets it through itself.
            return IsMultiplier(c);
    }
}

void AddToSentence(std::string& sentence, std::string_view part) {
    if (part.empty()) return;
    if (sentence.empty()) {
        sentence = part;
        return;
    }
    sentence += ", ";
    // The offset of the part's first letter, past the comma and space: "Power 8,304 VA" and
    // "Current 12 A" become "Power 8,304 VA, current 12 A".
    const std::size_t first = sentence.size();
    sentence += part;
    if (sentence[first] >= 'A' && sentence[first] <= 'Z')
        sentence[first] = static_cast<char>(sentence[first] - 'A' + 'a');
}

std::string SayResult(MainResult r, std::string_view text, std::string_view unit) {
    std::string said(NameOf(r).name);
    said += ' ';
    said += text;
    said += ' ';
    said += unit;
    return said;
}

}  // namespace tarvik
