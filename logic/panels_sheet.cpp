#include "logic/panels_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/conductor_constants.h"
#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/service_source.h"
#include "core/transformer_figures.h"
#include "core/transformer_xr.h"
#include "core/utf8.h"
#include "logic/panels_words.h"

namespace tarvik {

namespace {
using enum PanelField;

constexpr double kLongestRunFeet = 10'000;
constexpr int kMostSets = 20;
constexpr double kLargestUtilityAmps = 1'000'000;
constexpr double kLargestMotorLoadPercent = 100;
constexpr double kLargestLoadAmps = 100'000;
constexpr double kLargestRatingKVA = 1'000'000;
constexpr double kHighestVolts = 1'000'000;
constexpr double kLargestImpedancePercent = 100;
constexpr double kLargestXR = 1'000;
// The manufacturing tolerance of a listed transformer's impedance: the worst case takes the
// nameplate figure less this share.
constexpr double kImpedanceTolerance = 0.10;
// A figure beyond this is no fault current of a real installation: the inputs are out of range.
constexpr double kLargestFaultAmps = 1e12;
// A fault current is shown in whole amperes; below this it would read "0 A".
constexpr double kSmallestShownAmps = 0.5;
// The secondary voltages whose single-phase transformers are usually centre-tapped (120/240 V,
// 240/480 V).
constexpr std::array kCentreTappedVolts{240.0, 480.0};

inline constexpr std::array<std::string_view, 2> kSourceKindNames{"Transformer", "Service"};
inline constexpr std::array<std::string_view, 2> kPhaseNames{"3-phase", "1-phase"};
inline constexpr std::array<std::string_view, 2> kPointKindNames{"Panel", "Transformer"};
constexpr std::size_t kServiceKind = 1;
constexpr std::size_t kTransformerPoint = 1;
constexpr std::size_t kSinglePhase = 1;

// The range of each number a box takes, and what the user is told when a value is outside it.
// An empty box is allowed where `empty` says what it means.
struct NumberRule {
    PanelField box;
    double least;
    bool leastAllowed;  // the least value itself is usable
    double most;
    bool whole;
    bool mostAllowed = true;
};
constexpr std::array kNumberRules{
    NumberRule{Utility, 0, false, kLargestUtilityAmps, false},
    NumberRule{MotorLoad, 0, true, kLargestMotorLoadPercent, false},
    NumberRule{Length, 0, true, kLongestRunFeet, false},
    NumberRule{Sets, 1, true, kMostSets, true},
    NumberRule{Load, 0, true, kLargestLoadAmps, false},
    NumberRule{LoadPF, 0, false, 1, false},
    NumberRule{SrcRating, 0, false, kLargestRatingKVA, false},
    NumberRule{SrcPrimary, 0, false, kHighestVolts, false, false},
    NumberRule{SrcSecondary, 0, false, kHighestVolts, false, false},
    NumberRule{SrcImpedance, 0, false, kLargestImpedancePercent, false},
    NumberRule{ServiceCurrent, 0, false, kLargestUtilityAmps, false},
    NumberRule{ServiceVoltage, 0, false, kHighestVolts, false, false},
    NumberRule{ServiceMotors, 0, true, kLargestLoadAmps, false},
    NumberRule{XfRating, 0, false, kLargestRatingKVA, false},
    NumberRule{XfImpedance, 0, false, kLargestImpedancePercent, false},
    NumberRule{XfSecondary, 0, false, kHighestVolts, false, false},
    NumberRule{XfMotorLoad, 0, true, kLargestMotorLoadPercent, false},
    NumberRule{XfXR, 0, false, kLargestXR, false},
};

// The boxes an empty text leaves to mean something: no utility figure (an unlimited source),
// no run, no voltage drop, a value still to be entered, the typical X/R.
constexpr std::array kMayBeEmpty{Utility,        Length,        Load,         SrcRating,
                                 SrcPrimary,     SrcSecondary,  SrcImpedance, ServiceCurrent,
                                 ServiceVoltage, ServiceMotors, XfRating,     XfImpedance,
                                 XfSecondary,    XfMotorLoad,   XfXR};

// Each box's rule, looked up by its field; nullptr for a control that takes no number.
constexpr std::array<const NumberRule*, panels_detail::kFieldCount> RulesByField() {
    std::array<const NumberRule*, panels_detail::kFieldCount> rules{};
    for (const NumberRule& rule : kNumberRules) rules[static_cast<std::size_t>(rule.box)] = &rule;
    return rules;
}
constexpr auto kRulesByField = RulesByField();

const NumberRule* RuleOf(PanelField box) {
    return kRulesByField[static_cast<std::size_t>(box)];
}

// The number boxes of a point, in the order of its table.
constexpr std::size_t kPointNumberCount = [] {
    std::size_t n = 0;
    for (const PanelFieldSpec& spec : kPointFields) n += spec.input == InputKind::Number ? 1 : 0;
    return n;
}();
constexpr std::array<PanelField, kPointNumberCount> kPointNumbers = [] {
    std::array<PanelField, kPointNumberCount> fields{};
    std::size_t n = 0;
    for (const PanelFieldSpec& spec : kPointFields)
        if (spec.input == InputKind::Number) fields[n++] = spec.field;
    return fields;
}();

// "from 0 to 100", "more than 0 and up to 1,000,000", "more than 0 and below 1,000,000".
std::string RangeWords(const NumberRule& rule) {
    const std::string least = GroupedFigure(rule.least, 0);
    const std::string most = GroupedFigure(rule.most, 0);
    if (rule.leastAllowed) return "from " + least + " to " + most;
    return "more than " + least + (rule.mostAllowed ? " and up to " : " and below ") + most;
}

std::string RangeProblem(const NumberRule& rule) {
    const std::string least = GroupedFigure(rule.least, 0);
    const std::string most = GroupedFigure(rule.most, 0);
    const std::string range = RangeWords(rule);
    switch (rule.box) {
        case Utility:
            return "Enter the fault current available at the primary in amperes, more than " +
                   least + " and up to " + most + ", or leave it empty for an unlimited source";
        case MotorLoad:
            return "Enter the motor load from " + least + " to " + most +
                   " % of the transformer's full-load current (0 for no motors)";
        case XfMotorLoad:
            return "Enter the motor load from " + least + " to " + most +
                   " % of this transformer's full-load current (0 for no motors)";
        case Length:
            return "Enter a length from " + least + " to " + most + " feet";
        case Load:
            return "Enter the load current from " + least + " to " + most +
                   " A, or leave it empty for no voltage drop";
        case LoadPF:
            return "Enter the loads' power factor, more than " + least + " and at most " + most;
        case SrcRating:
        case XfRating:
            return "Enter the transformer's rating in kVA, " + range;
        case SrcPrimary:
            return "Enter the transformer's primary voltage in volts, " + range;
        case SrcSecondary:
        case XfSecondary:
            return "Enter the transformer's secondary voltage in volts, " + range;
        case SrcImpedance:
        case XfImpedance:
            return "Enter the transformer's impedance in percent, " + range;
        case ServiceCurrent:
            return "Enter the fault current the utility gives at the service in amperes, " + range;
        case ServiceVoltage:
            return "Enter the service voltage in volts, " + range;
        case ServiceMotors:
            return "Enter the motors' full-load current " + range + " A (0 for no motors)";
        case XfXR:
            return "Enter the transformer's X/R ratio, " + range +
                   ", or leave it empty for the typical one of its rating";
        default:
            return "Enter a whole number of sets from " + least + " to " + most;
    }
}

std::string SeparatorProblem(SeparatorReading reading, std::string_view text) {
    if (reading == SeparatorReading::LooseComma)
        return "\"" + std::string(text) +
               "\" has a comma that is not between groups of three digits: write a decimal "
               "with a point (2.5), thousands as 1,500 or 1500";
    return "\"" + std::string(text) +
           "\" could mean thousands or a decimal: write thousands as 20,000 or 20000, a decimal "
           "with fewer than three places (20.0)";
}

// Infinity and NaN fail isfinite, so an overflowed calculation is refused along with a negative or
// absurdly large one.
bool Usable(double amps) {
    return std::isfinite(amps) && amps >= 0 && amps <= kLargestFaultAmps;
}

std::string_view PhaseWords(Phase phase) {
    return phase == Phase::Single ? "single-phase" : "three-phase";
}

// Keeps the first `limit` characters of a UTF-8 text.
std::string_view Clipped(std::string_view text, int limit) {
    if (limit <= 0) return text;
    return text.substr(0, Utf8Offset(text, limit));
}

// "the rating (Power), the secondary voltage and the impedance".
std::string Listed(const std::vector<std::string_view>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

// Each input starts as its box shows it first: its text, or the item it names.
InputValue FirstValue(const PanelFieldSpec& spec) {
    InputValue v;
    if (spec.input == InputKind::Text || spec.input == InputKind::Number)
        v.text = std::string(spec.initial);
    if (spec.input == InputKind::Choice) v.item = PanelsSheet::FindItem(spec.field, spec.initial);
    return v;
}

std::size_t Slot(PanelField field) {
    return static_cast<std::size_t>(PointInputSlot(field));
}
}  // namespace

PanelsSheet::PanelsSheet() {
    for (int slot = 0; slot < kWindowInputCount; ++slot)
        window_[static_cast<std::size_t>(slot)] = FirstValue(WindowInputSpec(slot));
    for (int k = 1; k <= kNewStudyPoints; ++k) points_.push_back(newPoint(k));
    recompute();
}

PointInputs PanelsSheet::newPoint(int number) const {
    PointInputs p;
    for (int slot = 0; slot < kPointInputCount; ++slot)
        p[static_cast<std::size_t>(slot)] = FirstValue(PointInputSpec(slot));
    p[Slot(Name)].text = "Point " + std::to_string(number);
    p[Slot(FedFrom)].item = static_cast<std::size_t>(number - 1);
    return p;
}

std::span<const std::string_view> PanelsSheet::Items(PanelField combo) {
    switch (combo) {
        case Size:
            return kSizeNames;
        case PanelField::Metal:
            return kMetalNames;
        case PanelField::Raceway:
            return kRacewayNames;
        case Tolerance:
            return kToleranceNames;
        case Secondary:
            return kSecondaryNames;
        case Rating:
            return kRatingNames;
        case SourceKind:
            return kSourceKindNames;
        case SrcPhase:
        case ServicePhase:
            return kPhaseNames;
        case Kind:
            return kPointKindNames;
        case XfPhase:
            return kTransformerKindNames;
        default:
            return {};
    }
}

std::optional<std::size_t> PanelsSheet::FindItem(PanelField combo, std::string_view item) {
    const auto items = Items(combo);
    const auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end()) return std::nullopt;
    return static_cast<std::size_t>(at - items.begin());
}

std::vector<std::string> PanelsSheet::items(PanelCtl combo) const {
    if (combo.field != FedFrom) {
        const auto fixed = Items(combo.field);
        return {fixed.begin(), fixed.end()};
    }
    std::vector<std::string> out{"Source"};
    for (int k = 1; k < combo.point && k <= points(); ++k)
        out.push_back(std::to_string(k) + ". " + pointName(k));
    return out;
}

std::optional<std::size_t> PanelsSheet::findItem(PanelCtl combo, std::string_view item) const {
    const std::vector<std::string> all = items(combo);
    const auto at = std::find(all.begin(), all.end(), item);
    if (at == all.end()) return std::nullopt;
    return static_cast<std::size_t>(at - all.begin());
}

InputValue* PanelsSheet::input(PanelCtl box) {
    return const_cast<InputValue*>(std::as_const(*this).input(box));
}

const InputValue* PanelsSheet::input(PanelCtl box) const {
    if (box.point == 0) {
        const int slot = WindowInputSlot(box.field);
        return slot < 0 ? nullptr : &window_[static_cast<std::size_t>(slot)];
    }
    const int slot = PointInputSlot(box.field);
    if (slot < 0 || box.point > points()) return nullptr;
    return &points_[box.point - 1U][static_cast<std::size_t>(slot)];
}

const PointInputs& PanelsSheet::pointInputs(int point) const {
    return points_[static_cast<std::size_t>(point - 1)];
}

void PanelsSheet::setText(PanelCtl box, std::string_view text) {
    InputValue* in = input(box);
    if (in == nullptr || PanelSpec(box).kind != PanelKind::TextBox) return;
    text = Clipped(text, PanelSpec(box).maxLength);
    if (in->text == text) return;
    in->text.assign(text);
    recompute();
}

const std::string& PanelsSheet::text(PanelCtl box) const {
    static const std::string kNone;
    const InputValue* in = input(box);
    return in != nullptr ? in->text : kNone;
}

void PanelsSheet::choose(PanelCtl combo, std::size_t index) {
    InputValue* in = input(combo);
    if (in == nullptr || index >= items(combo).size() || in->item == index) return;
    in->item = index;
    recompute();
}

std::size_t PanelsSheet::chosen(PanelCtl combo) const {
    const InputValue* in = input(combo);
    if (in == nullptr) return 0;
    if (in->item) return *in->item;
    // Secondary follows the secondary voltage (the service's, for a service) until the user
    // chooses, on a single-phase source; a three-phase source has no single-phase winding, so
    // its voltage does not move the choice it leaves aside.
    if (sourcePhase() != Phase::Single) return kCentreTapped;
    const double volts = value({serviceSource() ? ServiceVoltage : SrcSecondary, 0}).value_or(0);
    const bool tapped = std::find(kCentreTappedVolts.begin(), kCentreTappedVolts.end(), volts) !=
                        kCentreTappedVolts.end();
    return tapped ? kCentreTapped : kCentreTapped + 1;
}

bool PanelsSheet::offered(PanelCtl c) const {
    if (c.point == 0 && c.field == Secondary) return sourcePhase() == Phase::Single;
    return true;
}

bool PanelsSheet::chosenByUser(PanelCtl combo) const {
    const InputValue* in = input(combo);
    return in != nullptr && in->item.has_value();
}

std::optional<std::size_t> PanelsSheet::secondaryChoice() const {
    return input({Secondary, 0})->item;
}

void PanelsSheet::forgetChoice(PanelCtl combo) {
    InputValue* in = input(combo);
    if (in == nullptr || PanelSpec(combo).input != InputKind::FollowedChoice || !in->item) return;
    in->item.reset();
    recompute();
}

void PanelsSheet::load(const WindowInputs& window, std::vector<PointInputs> points,
                       std::string_view calculatedOn) {
    // Every text as its box would hold it, every choice one of its items (else the box's
    // first), every feeder a point above.
    const auto keep = [](const PanelFieldSpec& spec, InputValue& v) {
        if (spec.kind == PanelKind::TextBox) {
            v.text = std::string(Clipped(v.text, spec.maxLength));
        } else if (spec.input != InputKind::Feeder && (v.item ? *v.item >= Items(spec.field).size()
                                                              : spec.input == InputKind::Choice)) {
            v.item = FirstValue(spec).item;
        }
    };
    window_ = window;
    for (int slot = 0; slot < kWindowInputCount; ++slot)
        keep(WindowInputSpec(slot), window_[static_cast<std::size_t>(slot)]);
    if (points.size() > static_cast<std::size_t>(kMostPoints))
        points.resize(static_cast<std::size_t>(kMostPoints));
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int slot = 0; slot < kPointInputCount; ++slot)
            keep(PointInputSpec(slot), points[i][static_cast<std::size_t>(slot)]);
        std::optional<std::size_t>& feeder = points[i][Slot(FedFrom)].item;
        if (!feeder || *feeder > i) feeder = 0;
    }
    points_ = std::move(points);
    loading_ = true;
    recompute();
    loading_ = false;
    calculatedOn_ = !calculatedOn.empty() ? std::string(calculatedOn)
                    : today_              ? today_()
                                          : std::string();
    keepDate();
}

void PanelsSheet::takeSource(const MainFigures& main) {
    // Each figure as its box holds it: a figure longer than the box takes is cut as a paste
    // would be (the box then says why it cannot be used).
    const auto put = [this](PanelField box, double value) {
        window_[static_cast<std::size_t>(WindowInputSlot(box))].text = std::string(
            Clipped(value > 0 ? BoxFigure(value) : std::string(), PanelSpec({box, 0}).maxLength));
    };
    window_[static_cast<std::size_t>(WindowInputSlot(SourceKind))].item = 0;
    window_[static_cast<std::size_t>(WindowInputSlot(SrcPhase))].item =
        main.phase == Phase::Single ? kSinglePhase : 0;
    put(SrcRating, main.ratingVA / 1000);
    put(SrcPrimary, main.primaryVolts);
    put(SrcSecondary, main.secondaryVolts);
    put(SrcImpedance, main.impedancePercent);
    recompute();
}

// The feeders of the points after `point` as they are once it has moved to `to`, every
// reference to a point following it.
namespace {
void Renumber(std::vector<PointInputs>& points, const std::vector<int>& newNumberOf) {
    for (PointInputs& p : points) {
        std::optional<std::size_t>& feeder = p[Slot(FedFrom)].item;
        const auto was = static_cast<int>(feeder.value_or(0));
        feeder =
            static_cast<std::size_t>(was == 0 ? 0 : newNumberOf[static_cast<std::size_t>(was)]);
    }
}
}  // namespace

Result<void> PanelsSheet::addPoint() {
    if (points() >= kMostPoints)
        return Problem{"A study holds at most " + std::to_string(kMostPoints) + " points"};
    points_.push_back(newPoint(points() + 1));
    recompute();
    return Done();
}

void PanelsSheet::removePoint(int point) {
    if (point < 1 || point > points()) return;
    const int feeder = feederOf(point);
    // Old number -> new number; the removed point's references go to its feeder.
    std::vector<int> newNumberOf(static_cast<std::size_t>(points()) + 1);
    for (int k = 1; k <= points(); ++k)
        newNumberOf[static_cast<std::size_t>(k)] = k < point ? k : k == point ? -1 : k - 1;
    newNumberOf[static_cast<std::size_t>(point)] =
        feeder == 0 ? 0 : newNumberOf[static_cast<std::size_t>(feeder)];
    points_.erase(points_.begin() + (point - 1));
    Renumber(points_, newNumberOf);
    recompute();
}

Result<void> PanelsSheet::movePoint(int point, int by) {
    const int other = point + by;
    if (point < 1 || point > points() || (by != 1 && by != -1) || other < 1 || other > points())
        return Problem{"There is no place to move " + pointName(std::clamp(point, 1, points())) +
                       " to"};
    const int upper = std::min(point, other), lower = std::max(point, other);
    if (feederOf(lower) == upper)
        return Problem{pointName(lower) + " is fed from " + pointName(upper) +
                       ", so it stays listed below it: feed it from another point first"};
    std::vector<int> newNumberOf(static_cast<std::size_t>(points()) + 1);
    for (int k = 1; k <= points(); ++k) newNumberOf[static_cast<std::size_t>(k)] = k;
    newNumberOf[static_cast<std::size_t>(upper)] = lower;
    newNumberOf[static_cast<std::size_t>(lower)] = upper;
    std::swap(points_[static_cast<std::size_t>(upper - 1)],
              points_[static_cast<std::size_t>(lower - 1)]);
    Renumber(points_, newNumberOf);
    recompute();
    return Done();
}

bool PanelsSheet::feedsOthers(int point) const {
    for (int k = point + 1; k <= points(); ++k)
        if (feederOf(k) == point) return true;
    return false;
}

int PanelsSheet::feederOf(int point) const {
    if (point < 1 || point > points()) return 0;
    return static_cast<int>(
        points_[static_cast<std::size_t>(point - 1)][Slot(FedFrom)].item.value_or(0));
}

int PanelsSheet::depthOf(int point) const {
    int depth = 0;
    for (int k = feederOf(point); k > 0 && depth <= points(); k = feederOf(k)) ++depth;
    return depth;
}

bool PanelsSheet::isTransformer(int point) const {
    return point >= 1 && point <= points() && item(point, Kind) == kTransformerPoint;
}

bool PanelsSheet::serviceSource() const {
    return chosen({SourceKind, 0}) == kServiceKind;
}

Phase PanelsSheet::sourcePhase() const {
    const PanelField phase = serviceSource() ? ServicePhase : SrcPhase;
    return chosen({phase, 0}) == kSinglePhase ? Phase::Single : Phase::Three;
}

const std::string& PanelsSheet::problem(PanelCtl box) const {
    static const std::string kNone;
    if (box.point == 0) {
        for (std::size_t i = 0; i < kWindowFieldCount; ++i)
            if (kWindowFields[i].field == box.field) return readout_.problems[i];
        return kNone;
    }
    if (box.point > readout_.points.size()) return kNone;
    for (std::size_t i = 0; i < kPointFieldCount; ++i)
        if (kPointFields[i].field == box.field) return readout_.points[box.point - 1U].problems[i];
    return kNone;
}

std::string& PanelsSheet::mark(PanelCtl box) {
    return const_cast<std::string&>(problem(box));
}

std::optional<double> PanelsSheet::value(PanelCtl box) const {
    const std::string_view t = Trimmed(text(box));
    if (t.empty() || !problem(box).empty()) return std::nullopt;
    return RuleOf(box.field) != nullptr ? checked(box).number : TextToNumber(t);
}

// Checks a box's number once for each text it holds: whether it can be used as it stands (not
// a number, separators a person may have meant otherwise, out of range) and the number.
const InputValue& PanelsSheet::checked(PanelCtl box) const {
    const InputValue& in = *input(box);
    if (in.checkedText == in.text) return in;
    in.checkedText = in.text;
    in.number.reset();
    in.problem.clear();
    const std::string_view t = Trimmed(in.text);
    const NumberRule& rule = *RuleOf(box.field);
    const bool mayBeEmpty =
        std::find(kMayBeEmpty.begin(), kMayBeEmpty.end(), box.field) != kMayBeEmpty.end();
    if (t.empty() && mayBeEmpty) return in;
    const std::optional<double> number = IsNumericText(t) ? TextToNumber(t) : std::nullopt;
    const SeparatorReading separators = ReadSeparators(t);
    if (number && separators != SeparatorReading::Clear) {
        in.problem = SeparatorProblem(separators, t);
        return in;
    }
    const bool inRange = number &&
                         (rule.leastAllowed ? *number >= rule.least : *number > rule.least) &&
                         (rule.mostAllowed ? *number <= rule.most : *number < rule.most) &&
                         (!rule.whole || std::floor(*number) == *number);
    if (inRange)
        in.number = number;
    else
        in.problem = RangeProblem(rule);
    return in;
}

bool PanelsSheet::worstCase() const {
    return chosen({Tolerance, 0}) != 0;
}

std::string PanelsSheet::pointName(int point) const {
    const std::string name = OneLine(text({Name, Point(point)}));
    return name.empty() ? "Point " + std::to_string(point) : name;
}

// Marks every box whose text cannot be used as it stands: not a number, separators a person
// may have meant otherwise, out of range.
void PanelsSheet::checkFields() {
    const auto check = [this](PanelCtl box) {
        if (RuleOf(box.field) == nullptr) return;
        const InputValue& in = checked(box);
        if (!in.problem.empty()) mark(box) = in.problem;
    };
    for (const PanelFieldSpec& spec : kWindowFields) check({spec.field, 0});
    for (int k = 1; k <= points(); ++k)
        for (const PanelField field : kPointNumbers) check({field, Point(k)});
    // A run after a point without one would be fed from nowhere: it says so.
    for (int k = 1; k <= points(); ++k) {
        const PanelCtl length{Length, Point(k)};
        const int feeder = feederOf(k);
        if (feeder == 0 || Trimmed(text(length)).empty() || !problem(length).empty()) continue;
        if (Trimmed(text({Length, Point(feeder)})).empty())
            mark(length) = pointName(feeder) + " has no run, so nothing feeds this one: enter " +
                           "its length, or clear the points after it";
    }
}

std::optional<ConductorRun> PanelsSheet::run(int point) const {
    const auto k = Point(point);
    const std::optional<double> feet = value({Length, k});
    const std::optional<double> sets = value({Sets, k});
    if (!feet || !sets) return std::nullopt;
    return ConductorRun{
        *feet, static_cast<int>(*sets),
        ConductorConstant(item(point, Size),
                          static_cast<tarvik::Metal>(item(point, PanelField::Metal)),
                          static_cast<tarvik::Raceway>(item(point, PanelField::Raceway)))};
}

Result<PointTransformer> PanelsSheet::pointTransformer(int point) const {
    const auto k = Point(point);
    const std::optional<double> kva = value({XfRating, k});
    const std::optional<double> z = value({XfImpedance, k});
    const std::optional<double> volts = value({XfSecondary, k});
    const std::optional<double> motors = value({XfMotorLoad, k});
    std::vector<std::string_view> missing;
    if (!kva) missing.push_back("its rating");
    if (!z) missing.push_back("its impedance");
    if (!volts) missing.push_back("its secondary voltage");
    if (!missing.empty()) return Problem{"the transformer needs " + Listed(missing)};
    if (!motors) return Problem{"its motor load cannot be used"};
    PointTransformer t;
    t.nameplateImpedance = *z;
    t.transformer =
        DownstreamTransformer{.kind = static_cast<TransformerKind>(item(point, XfPhase)),
                              .ratingVA = std::round(*kva * 1000 * 1e6) / 1e6,
                              .primaryVolts = 0,
                              .secondaryVolts = *volts,
                              .impedancePercent = *z * (worstCase() ? 1 - kImpedanceTolerance : 1),
                              .motorLoadPercent = *motors};
    if (const std::optional<double> xr = value({XfXR, k})) {
        t.xOverR = *xr;
    } else if (!Trimmed(text({XfXR, k})).empty()) {
        return Problem{"its X/R ratio cannot be used"};
    } else {
        t.xOverR = TypicalXR(*kva);
        t.typicalXR = true;
    }
    return t;
}

// The source as the calculation takes it, from the window's boxes; nullopt with the source
// line saying why when there is none.
std::optional<StudySource> PanelsSheet::readSource() {
    StudySource s;
    s.phase = sourcePhase();
    if (serviceSource()) {
        const std::optional<double> amps = value({ServiceCurrent, 0});
        const std::optional<double> volts = value({ServiceVoltage, 0});
        const std::optional<double> motors = value({ServiceMotors, 0});
        std::vector<std::string_view> missing;
        if (!amps && Trimmed(text({ServiceCurrent, 0})).empty())
            missing.push_back("no fault current at the service");
        if (!volts && Trimmed(text({ServiceVoltage, 0})).empty())
            missing.push_back("no service voltage");
        if (!missing.empty()) {
            readout_.source = "No service to start from: the study has " + Listed(missing) + ".";
            return std::nullopt;
        }
        if (!amps || !volts || !motors) {
            readout_.source = "No fault currents: a field above holds a value that cannot be used.";
            return std::nullopt;
        }
        s.service = ServiceSource{.availableAmps = *amps,
                                  .volts = *volts,
                                  .phase = s.phase,
                                  .centreTapped = chosen({Secondary, 0}) == kCentreTapped,
                                  .motorAmps = *motors};
        s.volts = *volts;
        s.lineToNeutral = ServiceLevel(*s.service).lineToNeutral;
        s.motorAmps = ServiceMotorContribution(*s.service);
        return s;
    }
    const std::optional<double> kva = value({SrcRating, 0});
    const std::optional<double> secondary = value({SrcSecondary, 0});
    const std::optional<double> impedance = value({SrcImpedance, 0});
    const std::optional<double> primary = value({SrcPrimary, 0});
    std::vector<std::string_view> missing;
    if (!kva && Trimmed(text({SrcRating, 0})).empty()) missing.push_back("no rating (kVA)");
    if (!secondary && Trimmed(text({SrcSecondary, 0})).empty())
        missing.push_back("no secondary voltage");
    if (!impedance && Trimmed(text({SrcImpedance, 0})).empty()) missing.push_back("no impedance");
    if (!Trimmed(text({Utility, 0})).empty() && !primary && Trimmed(text({SrcPrimary, 0})).empty())
        missing.push_back("no primary voltage for the utility fault current");
    if (!missing.empty()) {
        readout_.source = "No transformer to start from: the study has " + Listed(missing) + ".";
        return std::nullopt;
    }
    const std::optional<double> motorLoad = value({MotorLoad, 0});
    if (!kva || !secondary || !impedance || !motorLoad || !problem({Utility, 0}).empty() ||
        !problem({SrcPrimary, 0}).empty()) {
        readout_.source = "No fault currents: a field above holds a value that cannot be used.";
        return std::nullopt;
    }
    s.nameplateImpedance = *impedance;
    s.primaryVolts = primary.value_or(0);
    s.transformer = TransformerSource{
        .phase = s.phase,
        .secondaryVolts = *secondary,
        .ratingVA = std::round(*kva * 1000 * 1e6) / 1e6,
        .impedancePercent = *impedance * (worstCase() ? 1 - kImpedanceTolerance : 1),
        .centreTapped = chosen({Secondary, 0}) == kCentreTapped,
        .motorLoadPercent = *motorLoad,
        .utility = std::nullopt};
    if (const std::optional<double> amps = value({Utility, 0}))
        s.transformer.utility = tarvik::UtilitySource{*amps, s.primaryVolts};
    s.volts = *secondary;
    s.lineToNeutral = HasLineToNeutral(s.transformer);
    s.motorAmps = MotorContribution(s.transformer);
    return s;
}

std::optional<TransformerSource> PanelsSheet::transformer() const {
    if (!source_ || source_->service) return std::nullopt;
    return source_->transformer;
}

void PanelsSheet::recompute() {
    ++revision_;
    results_.assign(points_.size(), PointResult{});
    readout_ = {};
    readout_.points.resize(points_.size());
    checkFields();
    workOutFigures();
    explainMissingFigures();
    checkDuties();
    writeResults();
    // Each mark, wherever it was set, with the text it was found in.
    for (std::size_t i = 0; i < kWindowFieldCount; ++i)
        if (!readout_.problems[i].empty())
            readout_.problemTexts[i] = text({kWindowFields[i].field, 0});
    for (int k = 1; k <= points(); ++k) {
        PointReadout& r = readout_.points[static_cast<std::size_t>(k - 1)];
        for (std::size_t i = 0; i < kPointFieldCount; ++i)
            if (!r.problems[i].empty()) r.problemTexts[i] = text({kPointFields[i].field, Point(k)});
    }
    dateFigures();
}

namespace {
// Where a walk stands at a node of the tree (the source, or a point): the level its runs start
// on, the currents they start from (without motors), what the motors of that level add, and
// the drop to it.
struct Node {
    bool usable = false;
    RunLevel level{};
    TerminalCurrents start;
    double motorAmps = 0;
    // The drop: in percent of the level's voltage, and in volts since the level began (at the
    // source's terminals or a transformer's secondary), so that a chain from the source adds
    // its runs' volts as one sum; nullopt with why where it cannot be worked out.
    std::optional<double> dropVolts;
    double dropBasePercent = 0;
    std::string dropWhy;
};
}  // namespace

// The source line, the motor line and every point's figures, from the checked fields, point
// by point down the list (a feeder is always listed above what it feeds); marks what only the
// figures show (a current under 1 A).
void PanelsSheet::workOutFigures() {
    source_ = readSource();
    if (!source_) return;
    StudySource& src = *source_;
    Node top;
    if (src.service) {
        const ServiceSource& service = *src.service;
        top.level = ServiceLevel(service);
        top.start = ServiceStartCurrents(service);
        readout_.source = "Service, " + std::string(PhaseWords(src.phase)) + " " +
                          GroupedFigure(service.volts, 2) +
                          " V: " + AmpereText(service.availableAmps) + " available";
        if (src.phase == Phase::Single)
            readout_.source +=
                src.lineToNeutral
                    ? " line to line (" + AmpereText(top.start.lineToNeutral) + " line to neutral)"
                    : " line to line";
        readout_.source += " from the utility";
        readout_.motors = src.motorAmps > 0
                              ? "Motor contribution, added at every point: " +
                                    GroupedFigure(kMotorContribution, 0) + " × " +
                                    GroupedFigure(service.motorAmps, 2) +
                                    " A of motors' full-load current = " + AmpereText(src.motorAmps)
                              : "Motor contribution: none (no motors)";
    } else {
        const TransformerSource& s = src.transformer;
        const TerminalCurrents terminals = TerminalFaultCurrents(s);
        if (!Usable(terminals.lineToLine) || !Usable(terminals.lineToNeutral) ||
            !Usable(src.motorAmps)) {
            readout_.source =
                "The source's transformer figures are out of range for a fault calculation.";
            source_.reset();
            return;
        }
        if (terminals.lineToLine < kSmallestShownAmps) {
            readout_.source =
                "No fault currents: the transformer gives under 1 A at its terminals.";
            if (s.utility)
                mark({Utility, 0}) =
                    "This utility fault current gives under 1 A at the transformer's terminals: "
                    "check the figure and its unit (amperes)";
            source_.reset();
            return;
        }
        top.level = LevelOf(s);
        top.start = terminals;
        readout_.source = GroupedFigure(s.ratingVA / 1000, 3) + " kVA " +
                          std::string(PhaseWords(s.phase)) + ", " +
                          GroupedFigure(s.secondaryVolts, 2) + " V secondary";
        if (s.phase == Phase::Single)
            readout_.source += s.centreTapped ? " centre-tapped" : " two-wire";
        readout_.source += ", " + GroupedFigure(s.impedancePercent, 3) + " % impedance";
        if (worstCase())
            readout_.source +=
                " (nameplate " + GroupedFigure(src.nameplateImpedance, 3) + " % less 10 %)";
        readout_.source += ": " + AmpereText(terminals.lineToLine);
        if (s.phase == Phase::Single) {
            readout_.source += " line to line at the terminals";
            if (HasLineToNeutral(s))
                readout_.source += " (" + AmpereText(terminals.lineToNeutral) + " line to neutral)";
        } else {
            readout_.source += " at the terminals";
        }
        if (s.utility)
            readout_.source += ", from " + AmpereText(s.utility->primaryAmps) +
                               " available at the " + GroupedFigure(s.utility->primaryVolts, 2) +
                               " V primary";
        readout_.motors = src.motorAmps > 0 ? "Motor contribution, added at every point: " +
                                                  GroupedFigure(kMotorContribution, 0) + " × " +
                                                  GroupedFigure(s.motorLoadPercent, 2) + " % of " +
                                                  GroupedFigure(FullLoadCurrent(s), 2) +
                                                  " A full-load = " + AmpereText(src.motorAmps)
                                            : "Motor contribution: none (motor load 0 %)";
    }
    top.usable = true;
    top.motorAmps = src.motorAmps;
    top.dropVolts = 0;
    const std::optional<double> powerFactor = value({LoadPF, 0});

    std::vector<Node> nodes(static_cast<std::size_t>(points()) + 1);
    nodes[0] = top;
    for (int k = 1; k <= points(); ++k) {
        const Node& from = nodes[static_cast<std::size_t>(feederOf(k))];
        PointResult& result = results_[static_cast<std::size_t>(k - 1)];
        if (!from.usable) {
            result.figures = Problem{feederOf(k) == 0 ? "there is no source to start from"
                                                      : "the point that feeds it has no figures"};
            continue;
        }
        const std::optional<ConductorRun> r = run(k);
        if (!r) continue;  // explained below
        if (from.level.volts > kConductorTableVolts) {
            result.figures = Problem{"the conductor table is for " +
                                     GroupedFigure(kConductorTableVolts, 0) + " V cables"};
            continue;
        }
        PointFigures f;
        f.run = *r;
        f.level = from.level;
        const bool transformer = isTransformer(k);
        Node& here = nodes[static_cast<std::size_t>(k)];
        if (!transformer) {
            f.runEnd = StepRun(from.level, from.start, *r, from.motorAmps);
            f.fault = f.runEnd;
            f.shownLevel = from.level;
            here.motorAmps = from.motorAmps;
        } else {
            Result<PointTransformer> xf = pointTransformer(k);
            if (!xf) {
                result.figures = Problem{xf.problem()};
                continue;
            }
            xf.value().transformer.primaryVolts = from.level.volts;
            f.runEnd = StepRun(from.level, from.start, *r, 0);
            Result<TransformerStepFigures> step =
                StepThroughTransformer(xf->transformer, from.level.phase, f.runEnd.lineToLine);
            if (!step) {
                result.figures = Problem{step.problem()};
                continue;
            }
            f.transformer = xf.value();
            f.step = step.value();
            f.shownLevel = SecondaryLevel(xf->transformer);
            here.motorAmps = MotorContribution(xf->transformer);
            f.fault = PointFault{
                .f = step->f,
                .m = step->m,
                .lineToLine = step->secondary.lineToLine,
                .lineToNeutral = step->secondary.lineToNeutral,
                .fLN = 0,
                .mLN = 1,
                .withMotors = std::max(step->secondary.lineToLine, step->secondary.lineToNeutral) +
                              here.motorAmps};
        }
        f.lineToNeutral = f.shownLevel.lineToNeutral;
        const PointFault& end = f.fault;
        if (!Usable(end.lineToLine) || !Usable(end.withMotors) ||
            end.lineToLine < kSmallestShownAmps ||
            (f.lineToNeutral && end.lineToNeutral < kSmallestShownAmps)) {
            mark({Length, Point(k)}) =
                "The fault current here comes out under 1 A: check the length, the sets and "
                "the size";
            result.figures = Problem{"the fault current comes out under 1 A"};
            continue;
        }
        f.labelAmps = std::max({end.lineToLine, end.lineToNeutral, end.withMotors});
        here.usable = true;
        here.level = f.shownLevel;
        here.start = {end.lineToLine, end.lineToNeutral};
        result.figures = f;
        result.drop = dropTo(k, f, from.dropVolts, from.dropBasePercent, from.dropWhy, powerFactor);
        if (result.drop) {
            // A transformer begins a level: its points' volts count from its secondary.
            here.dropVolts = transformer ? 0 : result.drop->volts;
            here.dropBasePercent = transformer ? result.drop->percent : from.dropBasePercent;
        } else {
            here.dropWhy = "No voltage drop: a run before this point has none";
        }
    }
}

// Why each point without figures has none, where the walk did not say.
void PanelsSheet::explainMissingFigures() {
    for (int k = 1; k <= points(); ++k) {
        Result<PointFigures>& figures = results_[static_cast<std::size_t>(k - 1)].figures;
        if (figures.ok() || !figures.problem().empty()) continue;
        const bool marked =
            !problem({Length, Point(k)}).empty() || !problem({Sets, Point(k)}).empty();
        if (marked)
            figures = Problem{"its run holds a value that cannot be used"};
        else if (!source_)
            figures = Problem{"there is no source to start from"};
        else
            figures = Problem{"it has no run: enter its length"};
    }
}

const PointResult& PanelsSheet::result(int point) const {
    return results_[static_cast<std::size_t>(point - 1)];
}

int PanelsSheet::pointsWorkedOut() const {
    int count = 0;
    for (const PointResult& r : results_) count += r.figures.ok() ? 1 : 0;
    return count;
}

bool PanelsSheet::inUse(int point) const {
    return figures(point).ok() ||
           !Trimmed(text({PanelField::Length, static_cast<std::uint16_t>(point)})).empty();
}

// The texts of the result labels and what a screen reader adds, from the figures, the duties
// and the drops.
void PanelsSheet::writeResults() {
    textMemo_.resize(points_.size());
    for (int k = 1; k <= points(); ++k) {
        const PointResult& r = result(k);
        PointTexts& shown = readout_.points[static_cast<std::size_t>(k - 1)].texts;
        // The texts of a point whose figures are as they were are the ones written before:
        // an edit rewrites only the points it changes.
        ResultNumbers key;
        key.dropNote = r.drop.problem();
        if (r.figures) {
            const PointFigures& f = r.figures.value();
            key.figures = {f.fault.lineToLine, f.lineToNeutral ? f.fault.lineToNeutral : -1,
                           f.fault.withMotors};
        }
        if (r.duty)
            key.duty = {static_cast<int>(r.duty->rating), r.duty->holds ? 1 : 0, r.duty->percent,
                        r.duty->neededKA.value_or(-1)};
        if (r.drop) key.drop = {r.drop->volts, r.drop->percent, r.drop->high ? 1.0 : 0.0};
        auto& [was, texts] = textMemo_[static_cast<std::size_t>(k - 1)];
        if (was && *was == key) {
            shown = texts;
            continue;
        }
        shown.dropNote = key.dropNote;
        if (r.figures) {
            const PointFigures& f = r.figures.value();
            shown.fault = AmpereText(f.fault.lineToLine);
            shown.faultLN = f.lineToNeutral ? AmpereText(f.fault.lineToNeutral) : "";
            shown.faultM = AmpereText(f.fault.withMotors);
            if (r.duty) {
                shown.duty = DutyText(*r.duty);
                shown.spokenDuty = DutySpoken(*r.duty);
                shown.dutyFails = !r.duty->holds;
            }
            if (r.drop) {
                shown.drop = DropText(r.drop.value());
                shown.spokenDrop = DropSpoken(r.drop.value());
                shown.dropHigh = r.drop->high;
            }
        }
        was = key;
        texts = shown;
    }
}

std::string PanelsSheet::note(PanelCtl label) const {
    if (label.point == 0 || label.point > points()) return "";
    const PointTexts& shown = readout_.points[label.point - 1U].texts;
    if (label.field == Drop) return shown.dropNote;
    if (label.field == Fault || label.field == FaultM || label.field == FaultLN) {
        const Result<PointFigures>& f = figures(label.point);
        if (!f) return "No figures: " + f.problem();
        // A point with figures but without a line-to-neutral one: why there is none.
        if (label.field == FaultLN && shown.faultLN.empty())
            return f->shownLevel.phase == Phase::Three
                       ? "No line-to-neutral figure: worked out for single-phase only"
                       : "No line-to-neutral figure: the secondary is two-wire, without a neutral";
    }
    return "";
}

bool PanelsSheet::flagged(PanelCtl label) const {
    if (label.point == 0 || label.point > points()) return false;
    const PointTexts& shown = readout_.points[label.point - 1U].texts;
    if (label.field == Duty) return shown.dutyFails;
    if (label.field == Drop) return shown.dropHigh;
    return false;
}

std::string PanelsSheet::caption(PanelCtl c) const {
    const Phase phase = sourcePhase();
    switch (c.field) {
        case Calculated:
            return "Date of calculation: " + (calculatedOn_.empty() ? "none" : calculatedOn_);
        case Source:
            return readout_.source;
        case Motors:
            return readout_.motors;
        case HeadFault:
            return phase == Phase::Single ? "Line to line, A" : "3-phase bolted, A";
        case HeadFaultLN:
            if (phase == Phase::Three) return "To neutral: 1-phase only";
            return chosen({Secondary, 0}) == kCentreTapped ? "To neutral, A"
                                                           : "To neutral: none (2-wire)";
        case Fault:
        case FaultLN:
        case FaultM:
        case Duty:
        case Drop: {
            if (c.point == 0 || c.point > points()) return "";
            const PointTexts& shown = readout_.points[c.point - 1U].texts;
            return c.field == Fault     ? shown.fault
                   : c.field == FaultLN ? shown.faultLN
                   : c.field == FaultM  ? shown.faultM
                   : c.field == Duty    ? shown.duty
                                        : shown.drop;
        }
        default:
            return std::string(PanelSpec(c).initial);
    }
}

}  // namespace tarvik
