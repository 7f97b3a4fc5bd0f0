#include "study/study_json.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/utf8.h"
#include "logic/panels_words.h"
#include "study/study_checks.h"
#include "study/study_snapshot.h"

namespace tarvik {

namespace {

// Members keep the order they are written in, so the file reads top to bottom like the windows.
using Json = nlohmann::ordered_json;

constexpr std::string_view kFormatName = "tarvik-study";
// The program's version and the date and time it saved are short lines; the origin is a path.
constexpr std::size_t kLongestStampLine = 40;
constexpr std::size_t kLongestOrigin = 4096;

// A version 1 file kept the main window's transformer; it becomes the study's source. Each
// field's text becomes its box's, the power in VA the rating in kVA.
struct MainMember {
    std::string_view key;
    MainField field;
    PanelField box;
    double toBox;  // the box's number is the field's times this
};
constexpr std::array kMainMembers{
    MainMember{"primary_voltage", MainField::PrimaryVolts, PanelField::SrcPrimary, 1},
    MainMember{"secondary_voltage", MainField::SecondaryVolts, PanelField::SrcSecondary, 1},
    MainMember{"rating", MainField::Rating, PanelField::SrcRating, 0.001},
    MainMember{"impedance", MainField::Impedance, PanelField::SrcImpedance, 1},
};
// The inputs a version 1 file holds; the others take what a new study has. Its six points
// each feed the next.
constexpr std::array<std::string_view, 8> kVersion1WindowKeys{
    "project",           "prepared_by",        "utility_fault_current", "utility_source",
    "load_power_factor", "motor_load_percent", "impedance_used",        "secondary"};
constexpr std::array<std::string_view, 8> kVersion1PointKeys{
    "name", "length_ft", "sets", "size", "metal", "conduit", "interrupting_rating", "load_amperes"};
constexpr std::size_t kVersion1Points = 6;

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string_view KindWords(Json::value_t kind);

// "expected text, found a number".
std::string Expected(std::string_view what, const Json& found) {
    return "expected " + std::string(what) + ", found " + std::string(KindWords(found.type()));
}

std::string_view KindWords(Json::value_t kind) {
    switch (kind) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "text";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::null:
            return "null";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

bool IsKind(const Json& value, Json::value_t kind) {
    if (kind == Json::value_t::number_integer) return value.is_number_integer();
    return value.type() == kind;
}

// "main" + "rating" -> "main rating"; a window-wide member goes by its key alone.
std::string Named(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + " " + std::string(key);
}

// Walks the parsed document, keeping the first problem met; every step after one does nothing.
class Reader {
  public:
    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

    // Keeps `problem` unless one was met before.
    void fail(std::string problem) {
        if (!failed()) problem_ = std::move(problem);
    }
    // "main rating: missing".
    void fail(std::string_view path, std::string_view key, std::string_view what) {
        fail(Named(path, key) + ": " + std::string(what));
    }

    // The member `key` of `object` when it is there and of `kind`; nullptr (and the problem)
    // otherwise.
    const Json* member(const Json& object, std::string_view key, std::string_view path,
                       Json::value_t kind) {
        if (failed()) return nullptr;
        const auto at = object.find(std::string(key));
        if (at == object.end()) {
            fail(path, key, "missing");
            return nullptr;
        }
        if (!IsKind(*at, kind)) {
            const bool whole = kind == Json::value_t::number_integer;
            fail(path, key, Expected(whole ? "a whole number" : KindWords(kind), *at));
            return nullptr;
        }
        return &*at;
    }

    std::string text(const Json& object, std::string_view key, std::string_view path) {
        const Json* value = member(object, key, path, Json::value_t::string);
        return value != nullptr ? value->get<std::string>() : std::string();
    }
    // A text of at most `longest` characters on one line.
    std::string line(const Json& object, std::string_view key, std::size_t longest) {
        std::string out = text(object, key, "");
        if (failed()) return out;
        if (const Result<void> kept = CheckLine(out, longest); !kept) fail("", key, kept.problem());
        return out;
    }

    // An input of the panels window as its table row describes it: a text box's text or a
    // combo box's item, checked as the window would take it; a followed choice may be null.
    void input(const Json& object, const PanelFieldSpec& spec, std::string_view path,
               std::string& into) {
        if (failed()) return;
        if (spec.input == InputKind::FollowedChoice) {
            const auto at = object.find(std::string(spec.key));
            if (at == object.end()) return fail(path, spec.key, "missing");
            if (at->is_null()) return into.clear();
            if (!at->is_string()) return fail(path, spec.key, Expected("text or null", *at));
        }
        if (spec.input == InputKind::Feeder) {
            const Json* number = member(object, spec.key, path, Json::value_t::number_integer);
            if (number == nullptr) return;
            // A whole number at or above 0 reads as unsigned, one below as signed.
            if (!number->is_number_unsigned() ||
                number->get<std::uint64_t>() > static_cast<std::uint64_t>(kMostPoints))
                return fail(path, spec.key, "there is no point " + number->dump());
            into = std::to_string(number->get<std::uint64_t>());
            return;
        }
        into = text(object, spec.key, path);
        if (failed()) return;
        const bool choice =
            spec.input == InputKind::Choice || spec.input == InputKind::FollowedChoice;
        const Result<void> kept =
            choice ? CheckItem(spec.field, into) : CheckPanelText(spec.field, into);
        if (!kept) fail(path, spec.key, kept.problem());
    }

  private:
    std::string problem_;
};

// Takes "format_version"; false (and the problem) when this program cannot read that format.
bool ReadFormatVersion(const Json& top, Reader& reader, StudyStamp& stamp) {
    const Json* version = reader.member(top, "format_version", "", Json::value_t::number_integer);
    if (version == nullptr) return false;
    // A whole number at or above 0 reads as unsigned, one below as signed.
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() < 1
                                      : version->get<std::int64_t>() < 1) {
        reader.fail("format_version: out of range (" + version->dump() + ")");
        return false;
    }
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kStudyFormatVersion)) {
        reader.fail("it was written by a newer version of Tarvik (format " + version->dump() +
                    "; this one reads format " + std::to_string(kStudyFormatVersion) + ")");
        return false;
    }
    stamp.formatVersion = version->get<int>();
    return true;
}

// A version 1 file's main window: its phase and fields, checked as that window took them, as
// the study's source.
void ReadMain(const Json& top, Reader& reader, Study& study) {
    const Json* main = reader.member(top, "main", "", Json::value_t::object);
    const Json* phase =
        main ? reader.member(*main, "phase", "main", Json::value_t::number_integer) : nullptr;
    if (phase == nullptr) return;
    if (*phase != 1 && *phase != 3) {
        reader.fail("main", "phase", "expected 1 or 3, found " + phase->dump());
        return;
    }
    study.window[PanelField::SourceKind] = "Transformer";
    study.window[PanelField::SrcPhase] = *phase == 1 ? "1-phase" : "3-phase";
    for (const MainMember& m : kMainMembers) {
        const std::string text = reader.text(*main, m.key, "main");
        if (reader.failed()) return;
        if (const Result<void> kept = CheckMainText(m.field, text); !kept)
            return reader.fail("main", m.key, kept.problem());
        if (text.empty()) continue;
        // The figure goes to the panels window's box as that box writes it; one the box
        // cannot hold as that figure (0, one too small for its digits, or more digits than it
        // takes) is refused, not changed into another.
        const double figure = TextToNumber(text).value_or(0) * m.toBox;
        const std::string box = figure > 0 ? BoxFigure(figure) : std::string();
        if (TextToNumber(box).value_or(0) <= 0 ||
            TextLength(box) > static_cast<std::size_t>(PanelSpec({m.box, 0}).maxLength))
            return reader.fail("main", m.key, "out of range (" + QuotedForProblem(text) + ")");
        study.window[m.box] = box;
    }
}

// Why the points of a study do not form a tree: a point fed from one listed below it, or from
// itself round a circle of feeders.
Result<void> CheckTree(const Study& study) {
    const auto feeder = [&study](std::size_t k) {
        return FeederNumber(study.points[k][PanelField::FedFrom]);
    };
    const auto path = [](std::size_t k) { return "point " + std::to_string(k + 1) + " fed_from"; };
    // Every feeder is a point of the study before any is followed: the walk round the feeders
    // below reads the feeder of each point it comes to.
    for (std::size_t k = 0; k < study.points.size(); ++k) {
        if (const std::size_t from = feeder(k); from > study.points.size())
            return Problem{path(k) + ": there is no point " + std::to_string(from)};
    }
    for (std::size_t k = 0; k < study.points.size(); ++k) {
        const std::size_t from = feeder(k);
        // Round the feeders from this point: back at it is a circle.
        std::size_t at = from;
        for (std::size_t steps = 0; at != 0 && steps <= study.points.size(); ++steps) {
            if (at == k + 1) return Problem{path(k) + ": the points feed each other in a circle"};
            at = feeder(at - 1);
        }
        if (from > k)
            return Problem{path(k) + ": point " + std::to_string(from) +
                           " is listed below it; a point is fed from one above it"};
    }
    return Done();
}

// A transformer point holds what its step needs: its rating, impedance and secondary voltage
// (an empty text, as the window keeps a box not typed yet, is one).
Result<void> TransformerWhole(const Json& point) {
    const auto kind = point.find("kind");
    if (kind == point.end() || *kind != "Transformer") return Done();
    constexpr std::array<std::pair<PanelField, std::string_view>, 3> kNeeded{{
        {PanelField::XfRating, "rating"},
        {PanelField::XfImpedance, "impedance"},
        {PanelField::XfSecondary, "secondary voltage"},
    }};
    for (const auto& [box, words] : kNeeded) {
        const std::string key(PanelSpec({box, 0}).key);
        const auto member = point.find(key);
        if (member == point.end() || member->is_null())
            return Problem{"a transformer without its " + std::string(words) + " (" + key + ")"};
    }
    return Done();
}

void ReadPanels(const Json& top, Reader& reader, Study& study, int version) {
    const Json* panels = reader.member(top, "panels", "", Json::value_t::object);
    if (panels == nullptr) return;
    // A version 1 file holds some of the inputs; the others are a new study's.
    const Study fresh = StudyOf(PanelsSheet{});
    for (int slot = 0; slot < kWindowInputCount; ++slot) {
        const PanelFieldSpec& spec = WindowInputSpec(slot);
        std::string& into = study.window.inputs[static_cast<std::size_t>(slot)];
        // What the main window gave (ReadMain) stays; the rest is a new study's.
        if (version == 1 && !Among(kVersion1WindowKeys, spec.key)) {
            if (into.empty()) into = fresh.window.inputs[static_cast<std::size_t>(slot)];
            continue;
        }
        reader.input(*panels, spec, "", into);
    }
    const Json* points = reader.member(*panels, "points", "", Json::value_t::array);
    if (points == nullptr) return;
    if (version == 1 && points->size() != kVersion1Points) {
        reader.fail("points: expected " + std::to_string(kVersion1Points) + " points, found " +
                    std::to_string(points->size()));
        return;
    }
    if (points->size() > static_cast<std::size_t>(kMostPoints)) {
        reader.fail("points: more than " + std::to_string(kMostPoints) + " points (" +
                    std::to_string(points->size()) + ")");
        return;
    }
    study.points.resize(points->size());
    for (std::size_t k = 0; k < study.points.size() && !reader.failed(); ++k) {
        const std::string path = "point " + std::to_string(k + 1);
        const Json& point = (*points)[k];
        if (!point.is_object()) {
            reader.fail(path + ": " + Expected("an object", point));
            return;
        }
        if (const Result<void> whole = TransformerWhole(point); !whole)
            return reader.fail(path + ": " + whole.problem());
        for (int slot = 0; slot < kPointInputCount; ++slot) {
            const PanelFieldSpec& spec = PointInputSpec(slot);
            std::string& into = study.points[k].inputs[static_cast<std::size_t>(slot)];
            if (version == 1 && !Among(kVersion1PointKeys, spec.key)) {
                into = spec.field == PanelField::FedFrom
                           ? std::to_string(k)
                           : fresh.points[0].inputs[static_cast<std::size_t>(slot)];
                continue;
            }
            reader.input(point, spec, path, into);
        }
    }
    if (reader.failed()) return;
    if (const Result<void> tree = CheckTree(study); !tree) reader.fail(tree.problem());
}

// Why the bytes are not JSON, from the parser's report of where it stopped.
class ParseProblem : public nlohmann::json_sax<Json> {
  public:
    explicit ParseProblem(std::string_view bytes) : bytes_(bytes) {}
    std::string problem;

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The parser counts the bytes it read, the end of the input as one more: a stop there
        // means the text ended before the document did.
        if (position > bytes_.size()) {
            problem = "it is cut short";
        } else if (LooksUtf16(bytes_) || (!IsUtf8(bytes_) && StartsLikeAnObject(bytes_))) {
            problem = "it is not UTF-8 text";
        } else if (error.id == kNumberOverflow) {
            problem = NumberTooBig(position);
        } else {
            problem = "it is not a study file (not JSON)";
        }
        return false;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

  private:
    // The parser's error for a number it cannot hold as a double.
    static constexpr int kNumberOverflow = 406;
    // A figure longer than this is told as too long, a shorter one as too large.
    static constexpr std::size_t kLongestFigure = 40;

    static bool StartsLikeAnObject(std::string_view bytes) {
        const std::size_t first = bytes.find_first_not_of(" \t\r\n");
        return first != bytes.npos && bytes[first] == '{';
    }
    // UTF-16 from its byte order mark, or a document whose first character has a zero byte
    // beside it.
    static bool LooksUtf16(std::string_view bytes) {
        if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
        return bytes.size() >= 2 && ((bytes[0] == '\0') != (bytes[1] == '\0'));
    }
    // The number the parser stopped after, ending at `position`: "it holds a number too long to
    // read (100,000 characters)" or "it holds a number too large (\"1e400\")".
    std::string NumberTooBig(std::size_t position) const {
        constexpr std::string_view kInFigure = "0123456789+-.eE";
        std::size_t end = std::min(position, bytes_.size());
        while (end > 0 && kInFigure.find(bytes_[end - 1]) == kInFigure.npos) --end;
        std::size_t start = end;
        while (start > 0 && kInFigure.find(bytes_[start - 1]) != kInFigure.npos) --start;
        const std::string_view figure = bytes_.substr(start, end - start);
        if (figure.size() <= kLongestFigure)
            return "it holds a number too large (" + QuotedForProblem(figure) + ")";
        return "it holds a number too long to read (" +
               GroupedFigure(static_cast<double>(figure.size()), 0) + " characters)";
    }

    std::string_view bytes_;
};

// A date as YYYY-MM-DD, each part in its range.
bool IsDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const auto part = [text](std::size_t at, std::size_t digits) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + digits; ++i)
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        return value;
    };
    // A day the calendar has: no 30 February, a 29th only in a leap year.
    return std::chrono::year_month_day(std::chrono::year(static_cast<int>(part(0, 4))),
                                       std::chrono::month(part(5, 2)), std::chrono::day(part(8, 2)))
        .ok();
}

// The date of calculation: the file's own, or for a file written before it kept one, the day
// it was saved.
std::string ReadCalculated(const Json& top, Reader& reader, const StudyStamp& stamp) {
    if (!top.contains("calculated")) {
        const std::string_view day = std::string_view(stamp.saved).substr(0, 10);
        return IsDate(day) ? std::string(day) : std::string();
    }
    // "" is a study that had no figures to date.
    std::string date = reader.text(top, "calculated", "");
    if (!reader.failed() && !date.empty() && !IsDate(date))
        reader.fail("", "calculated", "not a date written YYYY-MM-DD");
    return date;
}

// Notes the first key an object of the document gives twice: the parser would keep one of the
// two silently, and which one the user meant cannot be told.
class RepeatedKey {
  public:
    bool operator()(int, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        if (event == Event::object_start) {
            keys_.emplace_back();
        } else if (event == Event::object_end && !keys_.empty()) {
            keys_.pop_back();
        } else if (event == Event::key && !keys_.empty() && repeated_.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!keys_.back().insert(key).second) repeated_ = key;
        }
        return true;
    }
    // "" while no key is given twice.
    const std::string& repeated() const { return repeated_; }

  private:
    std::vector<std::set<std::string>> keys_;
    std::string repeated_;
};

std::string WhyNotJson(std::string_view bytes) {
    ParseProblem why(bytes);
    Json::sax_parse(bytes, &why);
    return why.problem.empty() ? "it is not a study file (not JSON)" : why.problem;
}

void ReadDocument(std::string_view bytes, StudyRead& read) {
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        read.problem = "it is empty";
        return;
    }
    RepeatedKey repeated;
    const Json top = Json::parse(bytes, std::ref(repeated), false);
    if (top.is_discarded()) {
        read.problem = WhyNotJson(bytes);
        return;
    }
    if (!repeated.repeated().empty()) {
        read.problem = "it gives " + QuotedForProblem(repeated.repeated()) + " twice";
        return;
    }
    if (!top.is_object()) {
        read.problem = "it is not a study file (not a JSON object)";
        return;
    }
    const auto format = top.find("format");
    if (format == top.end()) {
        read.problem = "it is not a study file (no \"format\")";
        return;
    }
    if (!format->is_string() || format->get<std::string>() != kFormatName) {
        read.problem = "\"format\" is not \"" + std::string(kFormatName) + "\"";
        return;
    }
    Reader reader;
    if (ReadFormatVersion(top, reader, read.stamp)) {
        read.stamp.programVersion = reader.line(top, "program_version", kLongestStampLine);
        read.stamp.saved = reader.line(top, "saved", kLongestStampLine);
        if (top.contains("origin")) read.stamp.origin = reader.line(top, "origin", kLongestOrigin);
        Study study;
        if (read.stamp.formatVersion == 1) ReadMain(top, reader, study);
        ReadPanels(top, reader, study, read.stamp.formatVersion);
        study.calculated = ReadCalculated(top, reader, read.stamp);
        if (!reader.failed()) read.study = std::move(study);
    }
    read.problem = reader.problem();
}
}  // namespace

std::string StudyJson(const Study& study, const StudyStamp& stamp) {
    Json top;
    top["format"] = kFormatName;
    // Whatever format the study was read from, it is written in this one.
    top["format_version"] = kStudyFormatVersion;
    top["program_version"] = stamp.programVersion;
    top["saved"] = stamp.saved;
    if (!stamp.origin.empty()) top["origin"] = stamp.origin;
    top["calculated"] = study.calculated;
    Json& panels = top["panels"];
    // A followed choice is null while it follows.
    // A feeder is its point's number.
    const auto member = [](const PanelFieldSpec& spec, const std::string& text) {
        if (spec.input == InputKind::Feeder) return Json(FeederNumber(text));
        return spec.input == InputKind::FollowedChoice && text.empty() ? Json(nullptr) : Json(text);
    };
    for (int slot = 0; slot < kWindowInputCount; ++slot) {
        const PanelFieldSpec& spec = WindowInputSpec(slot);
        panels[spec.key] = member(spec, study.window.inputs[static_cast<std::size_t>(slot)]);
    }
    Json& points = panels["points"] = Json::array();
    for (const StudyPoint& p : study.points) {
        Json& point = points.emplace_back(Json::object());
        for (int slot = 0; slot < kPointInputCount; ++slot) {
            const PanelFieldSpec& spec = PointInputSpec(slot);
            point[spec.key] = member(spec, p.inputs[static_cast<std::size_t>(slot)]);
        }
    }
    return top.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

StudyRead ReadStudyJson(std::string_view bytes) {
    StudyRead read;
    try {
        ReadDocument(bytes, read);
    } catch (const std::exception&) {
        // The checks above leave the parser nothing to throw for; should it run out of memory
        // on a deep document, the file is refused all the same.
        read.study.reset();
        read.problem = "it is not a study file (not JSON)";
    }
    return read;
}

}  // namespace tarvik
