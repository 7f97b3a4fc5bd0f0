#include "ui/panels_state.h"

#include <utility>

#include "report/one_line_diagram.h"
#include "study/study_snapshot.h"
#include "ui/control_rules.h"
#include "ui/local_time.h"

namespace tarvik {

std::vector<Area> MainInputPlaces(const Area& main) {
    std::vector<Area> places;
    for (const ControlSpec& spec : kControls) {
        if (spec.form != Form::Tarvik || spec.kind != Kind::TextBox) continue;
        const Area at = PlaceInWindow(spec.id);
        // The test runs in window coordinates, before the main window's position is added: a box
        // at left 300 in a window at left 1000 becomes 1300.
        if (!InsideWindow(at, main.width, main.height)) continue;
        places.push_back({main.left + at.left, main.top + at.top, at.width, at.height});
    }
    return places;
}

std::vector<PanelCtl> PanelsTabOrder(int points) {
    // The window-wide fields with the button among them that takes the main window's
    // transformer, each point's inputs and its own buttons row by row, the button that adds a
    // point below them, then the window's buttons along the bottom.
    std::vector<PanelCtl> fields, buttons;
    for (const PanelCtl c : PanelControls(points)) {
        const PanelKind kind = PanelSpec(c).kind;
        const bool button = kind == PanelKind::CommandButton;
        const bool inPlace = c.point > 0 || c.field == PanelField::TakeFromMain;
        if (kind == PanelKind::TextBox || kind == PanelKind::ComboBox || (button && inPlace))
            fields.push_back(c);
        else if (button && c.field == PanelField::AddPoint)
            buttons.insert(buttons.begin(), c);
        else if (button)
            buttons.push_back(c);
    }
    fields.insert(fields.end(), buttons.begin(), buttons.end());
    return fields;
}

PanelsState::PanelsState() {
    sheet_.dateBy(TodayIso);
}

void PanelsState::dateBy(std::function<std::string()> today) {
    sheet_.dateBy(std::move(today));
}

bool PanelsState::open(const Area& main, int screenWidth, int screenHeight) {
    if (open_) return false;
    open_ = true;
    const Area at = PlaceBeside(main, MainInputPlaces(main), geometry_.width, geometry_.height,
                                screenWidth, screenHeight);
    geometry_.left = at.left;
    geometry_.top = at.top;
    return true;
}

void PanelsState::close() {
    open_ = false;
    settle_.drop();
    summaryHeading_.clear();
}

void PanelsState::takeFromMain(bool asInput) {
    if (!figures_) return;
    if (asInput) inputComing();
    sheet_.takeSource(figures_());
}

bool PanelsState::addPoint() {
    inputComing();
    return sheet_.addPoint().ok();
}

void PanelsState::removePoint(int point) {
    inputComing();
    sheet_.removePoint(point);
}

Result<void> PanelsState::movePoint(int point, int by) {
    inputComing();
    return sheet_.movePoint(point, by);
}

std::string PanelsState::shownText(PanelCtl c) const {
    switch (PanelSpec(c).kind) {
        case PanelKind::TextBox:
            return sheet_.text(c);
        case PanelKind::ComboBox: {
            const std::vector<std::string> items = sheet_.items(c);
            const std::size_t chosen = sheet_.chosen(c);
            return chosen < items.size() ? items[chosen] : std::string();
        }
        case PanelKind::Picture:
            return DiagramDescription(sheet_);
        default:
            return sheet_.caption(c);
    }
}

std::string PanelsState::spokenName(PanelCtl c) const {
    const PanelFieldSpec& spec = PanelSpec(c);
    if (c.point == 0 || c.point > sheet_.points() || spec.kind != PanelKind::Label)
        return PanelSpokenName(c);
    return sheet_.pointName(c.point) + " " + std::string(spec.spoken);
}

std::string PanelsState::pointWords(int point) const {
    if (point < 1 || point > sheet_.points()) return {};
    const auto k = static_cast<std::uint16_t>(point);
    std::string kind = shownText({PanelField::Kind, k});
    for (char& ch : kind) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    const std::size_t at = static_cast<std::size_t>(point - 1);
    const PanelsReadout& readout = sheet_.readout();
    const std::string results =
        at < readout.points.size()
            ? " " + SpokenPointResults(sheet_.pointName(point), readout.points[at].texts)
            : std::string();
    return kind + ", fed from " + shownText({PanelField::FedFrom, k}) + "." + results;
}

bool PanelsState::edit(PanelCtl box, std::string_view text) {
    if (sheet_.text(box) == text || !sheet_.offered(box)) return false;
    inputComing();
    sheet_.setText(box, text);
    return true;
}

bool PanelsState::choose(PanelCtl combo, std::size_t index, ChoiceWay way) {
    if (index >= sheet_.items(combo).size() || !sheet_.offered(combo)) return false;
    // A choice that follows another input becomes the user's when chosen, also the item it
    // shows already: it is kept, saved and opened as the user's, and follows no more.
    const bool follows =
        PanelSpec(combo).input == InputKind::FollowedChoice && !sheet_.chosenByUser(combo);
    if (sheet_.chosen(combo) == index && !follows) return false;
    inputComing();
    sheet_.choose(combo, index);
    if (ChoiceSaid(way)) lastSaid_ = shownText(combo);
    return true;
}

void PanelsState::inputComing() {
    // While inputs are pending, before_ stays put: after edits from A to B to C, the sentence
    // compares C with A.
    if (!settle_.pending()) before_ = sheet_.readout();
    settle_.inputCame();
}

void PanelsState::put(const Study& study) {
    inputComing();
    // Its results are said, once settled, as a fresh run opening it says them: against a new
    // study's, whatever the study before held.
    static const PanelsReadout kNewStudy = PanelsSheet().readout();
    before_ = kNewStudy;
    SheetInputs in = InputsOf(study);
    sheet_.load(in.window, std::move(in.points), in.calculatedOn);
}

const std::string& PanelsState::say(std::string sentence) {
    lastSaid_ = std::move(sentence);
    return lastSaid_;
}

void PanelsState::sayWhenSettled(std::string heading) {
    lastSaid_ = heading;
    summaryHeading_ = std::move(heading);
}

std::string PanelsState::takeSettledSentence() {
    if (!open_ || !settle_.tick()) return {};
    std::string sentence =
        summaryHeading_.empty()
            ? SpokenChange(before_, sheet_.readout(), sheet_)
            : SpokenStudySummary(std::exchange(summaryHeading_, {}), sheet_.readout(), sheet_);
    if (!sentence.empty()) lastSaid_ = sentence;
    return sentence;
}

const std::string& PanelsState::sayRecordMade(bool printed) {
    const int points = sheet_.pointsWorkedOut();
    lastSaid_ = std::string(printed ? "Record printed, " : "Record copied, ") +
                std::to_string(points) + (points == 1 ? " point" : " points");
    return lastSaid_;
}

std::string PanelsState::TodayIso() {
    return LocalNow("%Y-%m-%d");
}

}  // namespace tarvik
