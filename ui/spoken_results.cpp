#include "ui/spoken_results.h"

#include "logic/layout.h"

namespace tarvik {

namespace {
struct ResultWords {
    std::string_view name;
    std::string_view unit;
};
constexpr std::array<ResultWords, kResultCount> kWords{{
    {"Power", "VA"},
    {"Current", "A"},
    {"Secondary current", "A"},
    {"Short-circuit current", "A"},
}};

std::size_t Index(Result r) {
    return static_cast<std::size_t>(r);
}

bool Heard(Result r, HeardResults heard) {
    switch (r) {
        case Result::Power:
            return heard.computed == RecalcMode::Power;
        case Result::Current:
            return heard.computed == RecalcMode::Current;
        case Result::SecondaryCurrent:
        case Result::ShortCircuitCurrent:
            return heard.transformerLayout;
    }
    return false;
}
}  // namespace

void SpokenResults::inputChanged() {
    pending_ = true;
    quietTicks_ = 0;
}

void SpokenResults::shown(Result r, std::string_view text) {
    std::string& now = shown_[Index(r)];
    if (now == text) return;
    now = text;
    // Without an input pending, a change is no answer to the user (the first tick filling
    // the results): it becomes what the user has seen.
    if (!pending_) heard_[Index(r)] = now;
    quietTicks_ = 0;
}

std::string SpokenResults::tick(HeardResults heard) {
    if (!pending_ || ++quietTicks_ < kSettleTicks) return {};
    pending_ = false;
    std::string sentence;
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const auto r = static_cast<Result>(i);
        if (Heard(r, heard) && !shown_[i].empty() && shown_[i] != heard_[i]) {
            std::string said = SayResult(r, shown_[i]);
            // One sentence: only its first word keeps its capital.
            if (!sentence.empty()) {
                sentence += ", ";
                said[0] = static_cast<char>(said[0] - 'A' + 'a');
            }
            sentence += said;
        }
        heard_[i] = shown_[i];
    }
    return sentence;
}

std::optional<Result> ResultShownBy(Ctl c) {
    switch (c) {
        case Ctl::W:
            return Result::Power;
        case Ctl::A:
            return Result::Current;
        case Ctl::A2:
            return Result::SecondaryCurrent;
        case Ctl::Fault:
            return Result::ShortCircuitCurrent;
        default:
            return std::nullopt;
    }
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

std::string SayResult(Result r, std::string_view text) {
    const ResultWords& w = kWords[Index(r)];
    std::string said(w.name);
    said += ' ';
    said += text;
    said += ' ';
    said += w.unit;
    return said;
}

}  // namespace tarvik
