#include "study/study_json.h"

#include <array>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "study/study_checks.h"

namespace tarvik {

namespace {

// Members keep the order they are written in, so the file reads top to bottom like the windows.
using Json = nlohmann::ordered_json;
using enum PanelField;

constexpr std::string_view kFormatName = "tarvik-study";
// The program's version and the date and time it saved are short lines; the origin is a path.
constexpr std::size_t kLongestStampLine = 40;
constexpr std::size_t kLongestOrigin = 4096;

struct MainMember {
    std::string_view key;
    MainField field;
    std::string Study::*text;
};
constexpr std::array kMainMembers{
    MainMember{"primary_voltage", MainField::PrimaryVolts, &Study::primaryVolts},
    MainMember{"secondary_voltage", MainField::SecondaryVolts, &Study::secondaryVolts},
    MainMember{"rating", MainField::Rating, &Study::rating},
    MainMember{"impedance", MainField::Impedance, &Study::impedance},
};

// A member that holds the text of a text box, or the chosen item of a combo box.
template <class Holder>
struct InputMember {
    std::string_view key;
    PanelField field;
    std::string Holder::*text;
    bool combo = false;
};
// The window-wide inputs; "secondary" (text or null) and "points" follow them.
constexpr std::array kPanelMembers{
    InputMember<Study>{"project", Project, &Study::project},
    InputMember<Study>{"prepared_by", PreparedBy, &Study::preparedBy},
    InputMember<Study>{"utility_fault_current", Utility, &Study::utility},
    InputMember<Study>{"utility_source", UtilitySource, &Study::utilitySource},
    InputMember<Study>{"load_power_factor", LoadPF, &Study::loadPowerFactor},
    InputMember<Study>{"motor_load_percent", MotorLoad, &Study::motorLoad},
    InputMember<Study>{"impedance_used", Tolerance, &Study::tolerance, true},
};
constexpr std::array kPointMembers{
    InputMember<StudyPoint>{"name", Name, &StudyPoint::name},
    InputMember<StudyPoint>{"length_ft", Length, &StudyPoint::length},
    InputMember<StudyPoint>{"sets", Sets, &StudyPoint::sets},
    InputMember<StudyPoint>{"size", Size, &StudyPoint::size, true},
    InputMember<StudyPoint>{"metal", Metal, &StudyPoint::metal, true},
    InputMember<StudyPoint>{"conduit", Raceway, &StudyPoint::raceway, true},
    InputMember<StudyPoint>{"interrupting_rating", Rating, &StudyPoint::rating, true},
    InputMember<StudyPoint>{"load_amperes", Load, &StudyPoint::load},
};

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
        if (const auto why = failed() ? std::nullopt : LineProblem(out, longest))
            fail("", key, *why);
        return out;
    }

    // A text box's text or a combo box's item, checked as the window would take it.
    template <class Holder>
    void input(const Json& object, const InputMember<Holder>& m, std::string_view path,
               Holder& into) {
        into.*m.text = text(object, m.key, path);
        if (failed()) return;
        const auto why =
            m.combo ? ItemProblem(m.field, into.*m.text) : PanelTextProblem(m.field, into.*m.text);
        if (why) fail(path, m.key, *why);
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

void ReadMain(const Json& top, Reader& reader, Study& study) {
    const Json* main = reader.member(top, "main", "", Json::value_t::object);
    const Json* phase =
        main ? reader.member(*main, "phase", "main", Json::value_t::number_integer) : nullptr;
    if (phase == nullptr) return;
    if (*phase != 1 && *phase != 3) {
        reader.fail("main", "phase", "expected 1 or 3, found " + phase->dump());
        return;
    }
    study.phase = *phase == 1 ? Phase::Single : Phase::Three;
    for (const MainMember& m : kMainMembers) {
        study.*m.text = reader.text(*main, m.key, "main");
        if (reader.failed()) return;
        if (const auto why = MainTextProblem(m.field, study.*m.text))
            reader.fail("main", m.key, *why);
    }
}

void ReadPanels(const Json& top, Reader& reader, Study& study) {
    const Json* panels = reader.member(top, "panels", "", Json::value_t::object);
    if (panels == nullptr) return;
    for (const auto& m : kPanelMembers) reader.input(*panels, m, "", study);
    if (reader.failed()) return;
    const auto secondary = panels->find("secondary");
    if (secondary == panels->end()) {
        reader.fail("secondary: missing");
    } else if (!secondary->is_null()) {
        if (!secondary->is_string()) {
            reader.fail("secondary: " + Expected("text or null", *secondary));
        } else if (const auto why = ItemProblem(Secondary, secondary->get<std::string>())) {
            reader.fail("secondary: " + *why);
        } else {
            study.secondary = secondary->get<std::string>();
        }
    }
    const Json* points = reader.member(*panels, "points", "", Json::value_t::array);
    if (points == nullptr) return;
    if (points->size() != study.points.size()) {
        reader.fail("points: expected " + std::to_string(study.points.size()) + " points, found " +
                    std::to_string(points->size()));
        return;
    }
    for (std::size_t k = 0; k < study.points.size() && !reader.failed(); ++k) {
        const std::string path = "point " + std::to_string(k + 1);
        const Json& point = (*points)[k];
        if (!point.is_object()) {
            reader.fail(path + ": " + Expected("an object", point));
            return;
        }
        for (const auto& m : kPointMembers) reader.input(point, m, path, study.points[k]);
    }
}

// Why the bytes are not JSON, from the parser's report of where it stopped.
class ParseProblem : public nlohmann::json_sax<Json> {
  public:
    explicit ParseProblem(std::string_view bytes) : bytes_(bytes) {}
    std::string problem;

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // The parser counts the bytes it read, the end of the input as one more: a stop there
        // means the text ended before the document did.
        if (position > bytes_.size()) {
            problem = "it is cut short";
        } else if (!IsUtf8(bytes_) && bytes_.find_first_not_of(" \t\r\n") != bytes_.npos &&
                   bytes_[bytes_.find_first_not_of(" \t\r\n")] == '{') {
            problem = "it is not UTF-8 text";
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
    std::string_view bytes_;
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
    const Json top = Json::parse(bytes, nullptr, false);
    if (top.is_discarded()) {
        read.problem = WhyNotJson(bytes);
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
        ReadMain(top, reader, study);
        ReadPanels(top, reader, study);
        if (!reader.failed()) read.study = std::move(study);
    }
    read.problem = reader.problem();
}
}  // namespace

std::string StudyJson(const Study& study, const StudyStamp& stamp) {
    Json top;
    top["format"] = kFormatName;
    top["format_version"] = stamp.formatVersion;
    top["program_version"] = stamp.programVersion;
    top["saved"] = stamp.saved;
    if (!stamp.origin.empty()) top["origin"] = stamp.origin;
    Json& main = top["main"];
    main["phase"] = study.phase == Phase::Single ? 1 : 3;
    for (const MainMember& m : kMainMembers) main[m.key] = study.*m.text;
    Json& panels = top["panels"];
    for (const auto& m : kPanelMembers) panels[m.key] = study.*m.text;
    panels["secondary"] = study.secondary ? Json(*study.secondary) : Json(nullptr);
    Json& points = panels["points"] = Json::array();
    for (const StudyPoint& p : study.points) {
        Json& point = points.emplace_back(Json::object());
        for (const auto& m : kPointMembers) point[m.key] = p.*m.text;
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
