#include "study/study_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "study/recovery_copy.h"
#include "study/study_json.h"
#include "study/study_snapshot.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using enum PanelField;

// What a new panels sheet holds, from the window's first texts and items: six points in a
// chain from the source, no source figures yet.
Study NewSheetStudy() {
    Study s;
    s.window[SourceKind] = "Transformer";
    s.window[SrcPhase] = "3-phase";
    s.window[ServicePhase] = "3-phase";
    s.window[ServiceMotors] = "0";
    s.window[MotorLoad] = "100";
    s.window[LoadPF] = "0.85";
    s.window[Tolerance] = "Nameplate impedance";
    s.points.resize(kNewStudyPoints);
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        StudyPoint& p = s.points[k];
        p[Name] = "Point " + std::to_string(k + 1);
        p[FedFrom] = std::to_string(k);
        p[Kind] = "Panel";
        p[Sets] = "1";
        p[Size] = "1/0 AWG";
        p[Metal] = "Copper";
        p[Raceway] = "Steel";
        p[Rating] = "None";
        p[XfPhase] = "3-phase";
        p[XfMotorLoad] = "0";
    }
    return s;
}

// A study with texts a writer may get wrong: non-ASCII letters, quotes, backslashes, a tab
// and a line break a paste put into a box.
Study ChosenStudy() {
    Study s = NewSheetStudy();
    s.window[SrcPhase] = "1-phase";
    s.window[SrcPrimary] = "7,200";
    s.window[SrcSecondary] = "240";
    s.window[SrcRating] = "300";
    s.window[SrcImpedance] = "2.7";
    s.window[Project] = "Ørsted Straße 5 \u2014 \"Hall B\" \\ north";
    s.window[PreparedBy] = "Zoë Ñúñez";
    s.window[Utility] = "25,000";
    s.window[UtilitySource] = "Utility letter 2024\\17";
    s.window[Tolerance] = "Nameplate \u2212 10 % (worst case)";
    s.window[Secondary] = "Two-wire";
    StudyPoint& first = s.points[0];
    first[Name] = "MDP \"main\"";
    first[Length] = "150";
    first[Sets] = "2";
    first[Load] = "400";
    first[Size] = "3/0 AWG";
    first[Metal] = "Aluminum";
    first[Raceway] = "PVC";
    first[Rating] = "22 kA";
    s.points[1][Name] = "北京 panel";
    s.points[2][Name] = "Panel\tB\n(east)";
    return s;
}

// The fixed time and version keep the written text the same on every call. The empty origin is
// left out of the document, which WritesTheNamedMembers checks.
StudyStamp Stamp() {
    return {.programVersion = "1.0.0", .saved = "2026-03-14 09:30", .origin = ""};
}

// The base for the edited and cut documents. Those tests search it for "Zoë", "北京" and the "main"
// key, so ChosenStudy must go on holding these texts.
std::string ValidText() {
    return StudyJson(ChosenStudy(), Stamp());
}

TEST(StudyJson, ReadsBackWhatItWrote) {
    Study following = ChosenStudy();
    following.window[Secondary].clear();
    StudyStamp recovered = Stamp();
    recovered.origin = "/home/ana/plant \"4\".tarvik";
    for (const Study& study : {ChosenStudy(), following, NewSheetStudy()}) {
        for (const StudyStamp& stamp : {Stamp(), recovered}) {
            const std::string text = StudyJson(study, stamp);
            EXPECT_TRUE(text.ends_with("}\n"));
            const StudyRead read = ReadStudyJson(text);
            ASSERT_TRUE(read.study) << read.problem << "\n" << text;
            EXPECT_EQ(*read.study, study);
            EXPECT_EQ(read.stamp, stamp);
            EXPECT_EQ(read.problem, "");
        }
    }
}

// A study as version 1 wrote it: the main window's transformer, six points in a chain.
std::string Version1Text() {
    Json doc;
    doc["format"] = "tarvik-study";
    doc["format_version"] = 1;
    doc["program_version"] = "1.0.0";
    doc["saved"] = "2026-03-14 09:30";
    doc["main"] = {{"phase", 1},
                   {"primary_voltage", "7,200"},
                   {"secondary_voltage", "240"},
                   {"rating", "300,000"},
                   {"impedance", "2.7"}};
    Json& panels = doc["panels"];
    panels["project"] = "Plant 4";
    panels["prepared_by"] = "";
    panels["utility_fault_current"] = "";
    panels["utility_source"] = "";
    panels["load_power_factor"] = "0.85";
    panels["motor_load_percent"] = "100";
    panels["impedance_used"] = "Nameplate impedance";
    panels["secondary"] = nullptr;
    for (int k = 1; k <= 6; ++k)
        panels["points"].push_back({{"name", "Point " + std::to_string(k)},
                                    {"length_ft", k <= 3 ? "100" : ""},
                                    {"sets", "1"},
                                    {"size", "3/0 AWG"},
                                    {"metal", "Copper"},
                                    {"conduit", "PVC"},
                                    {"interrupting_rating", "None"},
                                    {"load_amperes", ""}});
    return doc.dump(2);
}

// A version 1 file opens as the chain it holds, its main window's transformer the source.
TEST(StudyJson, ReadsAVersion1FileAsAChainFromItsTransformer) {
    const StudyRead read = ReadStudyJson(Version1Text());
    ASSERT_TRUE(read.study) << read.problem;
    const Study& s = *read.study;
    EXPECT_EQ(read.stamp.formatVersion, 1);
    EXPECT_EQ(s.window[SourceKind], "Transformer");
    EXPECT_EQ(s.window[SrcPhase], "1-phase");
    EXPECT_EQ(s.window[SrcPrimary], "7,200");
    EXPECT_EQ(s.window[SrcSecondary], "240");
    EXPECT_EQ(s.window[SrcRating], "300");  // 300,000 VA
    EXPECT_EQ(s.window[SrcImpedance], "2.7");
    EXPECT_EQ(s.window[Project], "Plant 4");
    EXPECT_EQ(s.window[Secondary], "");  // follows the secondary voltage
    ASSERT_EQ(s.points.size(), 6U);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(s.points[k][FedFrom], std::to_string(k)) << k;
        EXPECT_EQ(s.points[k][Kind], "Panel") << k;
    }
    EXPECT_EQ(s.points[2][Length], "100");
    // Written again, even with the stamp it was read with, it is version 2 and reads back the
    // same (found by the study fuzzer: the stamp's version 1 written over a version 2 layout).
    EXPECT_EQ(Json::parse(StudyJson(s, read.stamp))["format_version"], 2);
    const StudyRead again = ReadStudyJson(StudyJson(s, Stamp()));
    ASSERT_TRUE(again.study) << again.problem;
    EXPECT_EQ(*again.study, s);
    EXPECT_EQ(Json::parse(StudyJson(s, Stamp()))["format_version"], 2);
}

TEST(StudyJson, WritesTheNamedMembers) {
    const Json doc = Json::parse(ValidText());
    EXPECT_EQ(doc["format"], "tarvik-study");
    EXPECT_EQ(doc["format_version"], 2);
    EXPECT_FALSE(doc.contains("origin"));
    EXPECT_FALSE(doc.contains("main"));
    EXPECT_EQ(doc["panels"]["phase"], "1-phase");
    EXPECT_EQ(doc["panels"]["rating_kva"], "300");
    EXPECT_EQ(doc["panels"]["points"][2]["fed_from"], 2);
    EXPECT_EQ(doc["panels"]["points"][0]["fed_from"], 0);
    EXPECT_EQ(doc["panels"]["impedance_used"], "Nameplate \u2212 10 % (worst case)");
    EXPECT_EQ(doc["panels"]["points"][0]["conduit"], "PVC");
    EXPECT_EQ(doc["panels"]["points"][0]["interrupting_rating"], "22 kA");
    EXPECT_EQ(doc["panels"]["points"][0]["length_ft"], "150");
    EXPECT_EQ(doc["panels"]["points"][0]["load_amperes"], "400");
    // Non-ASCII text is written as it is, not escaped.
    EXPECT_NE(ValidText().find("北京"), std::string::npos);
}

// The valid document (a version 1 one for a pointer into "main") with the member at `pointer`
// set to `value` (JSON), or removed when `value` is empty.
std::string Edited(std::string_view pointer, std::string_view value) {
    Json doc = Json::parse(pointer.starts_with("/main") ? Version1Text() : ValidText());
    const Json::json_pointer at{std::string(pointer)};
    Json& parent = doc[at.parent_pointer()];
    if (value.empty() && parent.is_array())
        parent.erase(std::stoul(at.back()));
    else if (value.empty())
        parent.erase(at.back());
    else
        doc[at] = Json::parse(value);
    return doc.dump(2);
}

// The date of calculation as the file keeps it; a file written before it kept one is dated
// the day it was saved (the version 1 file too); one that is no date refuses the file.
TEST(StudyJson, ReadsTheDateOfCalculation) {
    const struct {
        const char* value;       // JSON, "" for a file without the member
        const char* calculated;  // nullptr: the file is refused
        const char* problem;
    } cases[] = {
        {R"("2025-05-14")", "2025-05-14", ""},
        {"", "2026-03-14", ""},  // the day of "saved"
        {R"("")", "", ""},       // a study that had no figures to date
        {R"("14/05/2025")", nullptr, "calculated: not a date written YYYY-MM-DD"},
        {R"("2025-13-01")", nullptr, "calculated: not a date written YYYY-MM-DD"},
        {R"("2026-02-30")", nullptr, "calculated: not a date written YYYY-MM-DD"},
        {R"("2025-02-29")", nullptr, "calculated: not a date written YYYY-MM-DD"},
        {R"("2024-02-29")", "2024-02-29", ""},  // a leap year's
        {R"("2025-05-14 09:30")", nullptr, "calculated: not a date written YYYY-MM-DD"},
        {"20250514", nullptr, "calculated: expected text, found a number"},
    };
    for (const auto& c : cases) {
        const StudyRead read = ReadStudyJson(Edited("/calculated", c.value));
        EXPECT_EQ(read.problem, c.problem) << c.value;
        ASSERT_EQ(read.study.has_value(), c.calculated != nullptr) << c.value;
        if (c.calculated) {
            EXPECT_EQ(read.study->calculated, c.calculated) << c.value;
        }
    }
    const StudyRead version1 = ReadStudyJson(Version1Text());
    ASSERT_TRUE(version1.study) << version1.problem;
    EXPECT_EQ(version1.study->calculated, "2026-03-14");
}

struct EditCase {
    std::string_view pointer, value, problem;
};
// Each row breaks one member; the reader names it and says what is wrong.
constexpr EditCase kBadEdits[]{
    {"/format", R"("tarvik-sheet")", R"("format" is not "tarvik-study")"},
    {"/format", "", R"(it is not a study file (no "format"))"},
    {"/format_version", "3",
     "it was written by a newer version of Tarvik (format 3; this one reads format 2)"},
    {"/format_version", "0", "format_version: out of range (0)"},
    {"/format_version", "-3", "format_version: out of range (-3)"},
    {"/format_version", "1.5", "format_version: expected a whole number, found a number"},
    {"/format_version", R"("1")", "format_version: expected a whole number, found text"},
    {"/saved", "", "saved: missing"},
    {"/saved", R"("2026-03-14\r09:30")", "saved: holds a control character"},
    {"/origin", "7", "origin: expected text, found a number"},
    {"/main", "[]", "main: expected an object, found a list"},
    {"/main/phase", "2", "main phase: expected 1 or 3, found 2"},
    {"/main/phase", R"("3")", "main phase: expected a whole number, found text"},
    {"/main/primary_voltage", "480", "main primary_voltage: expected text, found a number"},
    {"/main/secondary_voltage", "", "main secondary_voltage: missing"},
    {"/main/primary_voltage", R"("1,000,000")",
     R"(main primary_voltage: out of range ("1,000,000"))"},
    {"/main/secondary_voltage", R"("610000")",
     R"(main secondary_voltage: out of range ("610000"))"},
    // Imped's box takes 4 characters.
    {"/main/impedance", R"("12.25")", R"(main impedance: out of range ("12.25"))"},
    {"/main/impedance", R"("-5")", R"(main impedance: negative ("-5"))"},
    {"/main/primary_voltage", R"(" -13800 ")", R"(main primary_voltage: negative (" -13800 "))"},
    {"/main/primary_voltage", R"("-")", R"(main primary_voltage: not a number ("-"))"},
    // The panels window's box would hold another figure: none for 0, "0" for one too small
    // for its digits, a cut figure for one with more digits than it takes.
    {"/main/primary_voltage", R"("0")", R"(main primary_voltage: out of range ("0"))"},
    {"/main/rating", R"("9.99988867182683E-321")",
     R"(main rating: out of range ("9.99988867182683E-321"))"},
    {"/main/rating", R"("1e308")", R"(main rating: out of range ("1e308"))"},
    {"/main/rating", R"("300 kVA")", R"(main rating: not a number ("300 kVA"))"},
    {"/panels/project", "null", "project: expected text, found null"},
    {"/panels/project",
     R"("0123456789012345678901234567890123456789012345678901234567890123456789012345678901")",
     "project: longer than 80 characters"},
    // Counted in characters: 40 letters of two bytes each fit a name.
    {"/panels/points/0/name", R"("ØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØ")", ""},
    {"/panels/points/0/name", R"("ØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØØ")",
     "point 1 name: longer than 40 characters"},
    {"/panels/impedance_used", R"("Worst case")",
     R"(impedance_used: unknown impedance used "Worst case")"},
    {"/panels/secondary", R"("Three-wire")", R"(secondary: unknown secondary "Three-wire")"},
    {"/panels/secondary", "false", "secondary: expected text or null, found true or false"},
    {"/panels/secondary", "", "secondary: missing"},
    {"/panels/points", "{}", "points: expected a list, found an object"},
    // A version 2 study holds any number of points; each is fed from one listed above it, and
    // in a chain a point fed from itself or one below it closes a circle.
    {"/panels/points/5", "", ""},
    {"/panels/points/2/fed_from", "3", "point 3 fed_from: the points feed each other in a circle"},
    {"/panels/points/2/fed_from", "5", "point 3 fed_from: the points feed each other in a circle"},
    {"/panels/points/2/fed_from", "9", "point 3 fed_from: there is no point 9"},
    {"/panels/points/2/fed_from", "501", "point 3 fed_from: there is no point 501"},
    {"/panels/points/2/fed_from", "-1", "point 3 fed_from: there is no point -1"},
    {"/panels/points/2/fed_from", R"("2")",
     "point 3 fed_from: expected a whole number, found text"},
    {"/panels/points/2/fed_from", "", "point 3 fed_from: missing"},
    {"/panels/points/1/kind", R"("Switchboard")", R"(point 2 kind: unknown kind "Switchboard")"},
    {"/panels/points/1/xf_phase", R"("2-phase")",
     R"(point 2 xf_phase: unknown xf phase "2-phase")"},
    {"/panels/source_kind", R"("Generator")", R"(source_kind: unknown source kind "Generator")"},
    {"/panels/points/3", "7", "point 4: expected an object, found a number"},
    {"/panels/points/2/size", R"("7 AWG")", R"(point 3 size: unknown size "7 AWG")"},
    {"/panels/points/1/conduit", R"("Clay")", R"(point 2 conduit: unknown conduit "Clay")"},
    {"/panels/points/1/metal", R"("copper")", R"(point 2 metal: unknown metal "copper")"},
    {"/panels/points/5/interrupting_rating", R"("23 kA")",
     R"(point 6 interrupting_rating: unknown interrupting rating "23 kA")"},
    {"/panels/points/5/load_amperes", "", "point 6 load_amperes: missing"},
    {"/panels/points/0/size", R"("an item far longer than any size the list has")",
     R"(point 1 size: unknown size "an item far longer than ...")"},
};

// A point fed from one listed below it that does not lead back to it.
TEST(StudyJson, RefusesAFeederListedBelow) {
    Json doc = Json::parse(ValidText());
    doc["panels"]["points"][5]["fed_from"] = 0;
    doc["panels"]["points"][2]["fed_from"] = 6;
    const StudyRead read = ReadStudyJson(doc.dump());
    EXPECT_EQ(read.problem,
              "point 3 fed_from: point 6 is listed below it; a point is fed from one above it");
    EXPECT_FALSE(read.study);
}

// A feeder leading to a point whose own feeder is no point: told as that point's, never read
// past the points (the walk round the feeders once went there).
TEST(StudyJson, RefusesAFeederOfAFeederThatIsNoPoint) {
    Json doc = Json::parse(ValidText());
    doc["panels"]["points"][2]["fed_from"] = 6;
    doc["panels"]["points"][5]["fed_from"] = 90;
    const StudyRead read = ReadStudyJson(doc.dump());
    EXPECT_EQ(read.problem, "point 6 fed_from: there is no point 90");
    EXPECT_FALSE(read.study);
}

// A transformer point without what its step needs; an empty text, as a window keeps it while
// the user has not typed it yet, opens.
TEST(StudyJson, RefusesATransformerWithoutItsFigures) {
    const std::pair<const char*, const char*> needed[]{
        {"xf_rating_kva", "point 2: a transformer without its rating (xf_rating_kva)"},
        {"xf_impedance_percent",
         "point 2: a transformer without its impedance (xf_impedance_percent)"},
        {"xf_secondary_voltage",
         "point 2: a transformer without its secondary voltage (xf_secondary_voltage)"},
    };
    for (const auto& [key, problem] : needed) {
        Json doc = Json::parse(ValidText());
        Json& point = doc["panels"]["points"][1];
        point["kind"] = "Transformer";
        EXPECT_TRUE(ReadStudyJson(doc.dump()).study) << key;
        point.erase(key);
        EXPECT_EQ(ReadStudyJson(doc.dump()).problem, problem) << key;
        point[key] = nullptr;
        EXPECT_EQ(ReadStudyJson(doc.dump()).problem, problem) << key;
        // A panel needs none of them.
        point["kind"] = "Panel";
        EXPECT_EQ(ReadStudyJson(doc.dump()).problem,
                  std::string("point 2 ") + key + ": expected text, found null")
            << key;
    }
}

// Pointers count points from 0 and messages from 1, so "/panels/points/2/size" is reported as
// "point 3 size". A long unknown item is quoted only in part: the last row keeps its first 24
// characters and adds three dots.
TEST(StudyJson, NamesWhatIsWrong) {
    for (const EditCase& c : kBadEdits) {
        const StudyRead read = ReadStudyJson(Edited(c.pointer, c.value));
        EXPECT_EQ(read.problem, c.problem) << c.pointer << " = " << c.value;
        // A study comes back exactly when there is no problem, so a caller can test either one.
        EXPECT_EQ(read.study.has_value(), c.problem.empty()) << c.pointer << " = " << c.value;
    }
}

// Texts the main window's fields can show, which a study takes.
constexpr EditCase kMainTextsKept[]{
    {"/main/primary_voltage", R"("")", ""},
    {"/main/primary_voltage", R"("999,999")", ""},
    {"/main/secondary_voltage", R"("600000")", ""},
    {"/main/rating", R"("1,000,000,000,000")", ""},  // a power tick writes up to this
    // A step up from the limit: the field's check reads the grouped figure's leading group.
    {"/main/rating", R"("1,049,999,999,999.11")", ""},
    // A tick writes a huge power grouped.
    {"/main/rating", R"("100,000,000,000,000,000")", ""},
    {"/main/impedance", R"("9999")", ""},
    {"/main/impedance", R"(".5")", ""},
};

// The counterpart of kBadEdits, with values close to the limits: a primary voltage of "999,999" is
// kept where "1,000,000" is refused, and a secondary of "600000" where "610000" is refused. The
// problem column is not compared here.
TEST(StudyJson, KeepsWhatTheMainWindowShows) {
    for (const EditCase& c : kMainTextsKept) {
        const StudyRead read = ReadStudyJson(Edited(c.pointer, c.value));
        EXPECT_TRUE(read.study) << c.value << ": " << read.problem;
    }
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The bytes are an owned string because many cases are cut from the valid text at run time. The
// problems are literals, so a view is enough for them.
struct BytesCase {
    std::string bytes;
    std::string_view problem;
};

TEST(StudyJson, RefusesWhatIsNoStudy) {
    const std::string valid = ValidText();
    const std::size_t inName = valid.find("北京") + 1;  // inside the first character's bytes
    const std::size_t inKey = valid.find("\"main\"") + 3;
    std::string badByte = valid;
    badByte[valid.find("Zoë") + 2] = '\xFF';
    const BytesCase cases[]{
        {"", "it is empty"},
        {" \n", "it is empty"},
        {"%PDF-1.7\n\xE2\xE3\xCF\xD3", "it is not a study file (not JSON)"},
        {"format = tarvik-study", "it is not a study file (not JSON)"},
        {"[1, 2]", "it is not a study file (not a JSON object)"},
        {"\"tarvik-study\"", "it is not a study file (not a JSON object)"},
        {valid + "}", "it is not a study file (not JSON)"},
        {valid.substr(0, 1), "it is cut short"},
        {valid.substr(0, inKey), "it is cut short"},
        {valid.substr(0, inName), "it is cut short"},
        {valid.substr(0, valid.size() / 2), "it is cut short"},
        {valid.substr(0, valid.size() - 2), "it is cut short"},
        {badByte, "it is not UTF-8 text"},
        // UTF-16 with its byte order mark, and without one.
        {"\xFF\xFE{\0\n\0", "it is not UTF-8 text"},
        {std::string("{\0\"\0f\0", 6), "it is not UTF-8 text"},
        // A number the parser cannot hold: too many digits, or too large a figure.
        {"{\"format\": " + std::string(100000, '7') + "}",
         "it holds a number too long to read (100,000 characters)"},
        {R"({"format": "tarvik-study", "format_version": 1e400})",
         R"(it holds a number too large ("1e400"))"},
        // A key given twice, at the top or in a point: which one was meant cannot be told.
        {R"({"format": "tarvik-study", "format": "tarvik-study"})", R"(it gives "format" twice)"},
        {Replaced(valid, "\"name\": ", "\"name\": \"MDP\", \"name\": "),
         R"(it gives "name" twice)"},
    };
    for (const BytesCase& c : cases) {
        const StudyRead read = ReadStudyJson(c.bytes);
        EXPECT_EQ(read.problem, c.problem) << c.bytes.substr(0, 60);
        EXPECT_FALSE(read.study);
    }
}

// A folder of its own for each test, removed with all it holds.
class Scratch {
  public:
    // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable string,
    // and then creates the folder.
    Scratch() {
        std::string name = (fs::path(::testing::TempDir()) / "tarvik-study-XXXXXX").string();
        path_ = ::mkdtemp(name.data());
    }
    // Owner rights are added back first because remove_all must list and change the folder. The
    // error_code overloads keep a failed cleanup from throwing out of the destructor.
    ~Scratch() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }
    // The names in the folder, to tell that nothing was left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(path_))
            out.push_back(entry.path().filename());
        // A directory is listed in no fixed order, so the names are sorted to make comparisons
        // repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    fs::path path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so compare with
// contents that are not empty.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read as soon as Put
// returns. An existing file is emptied first but keeps its permissions.
void Put(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Root passes the permission checks, so the refusals some tests expect would not happen.
// GTEST_SKIP leaves the test at once, so checks that hold for every user must stand before it.
bool Root() {
    return ::geteuid() == 0;
}

TEST(StudyFile, SavesAndOpens) {
    Scratch dir;
    const std::string path = dir / "plant.tarvik";
    EXPECT_EQ(SaveStudyFile(path, ChosenStudy(), Stamp()).problem(), "");
    const Result<StoredStudy> read = LoadStudyFile(path);
    ASSERT_TRUE(read) << read.problem();
    EXPECT_EQ(read->study, ChosenStudy());
    EXPECT_EQ(read->stamp, Stamp());
}

TEST(StudyFile, SaysWhyAFileCannotBeOpened) {
    Scratch dir;
    // 100 MB that take no room on the disk: the size alone refuses it.
    const std::string large = dir / "large.tarvik";
    {
        const int fd = ::open(large.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);
        ::close(fd);
    }
    Put(dir / "short.tarvik", ValidText().substr(0, 100));
    fs::create_directory(dir / "folder.tarvik");
    const struct {
        std::string path;
        std::string_view problem;
    } cases[]{
        {dir / "folder.tarvik", "it is a folder"},
        {dir / "missing.tarvik", "there is no such file"},
        {dir / "missing/plant.tarvik", "there is no such file"},
        {large, "it is too large to be a study (100 MB)"},
        {dir / "short.tarvik", "it is cut short"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadStudyFile(c.path).problem(), c.problem) << c.path;

    if (Root()) GTEST_SKIP() << "root reads any file";
    const std::string locked = dir / "locked.tarvik";
    Put(locked, ValidText());
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(LoadStudyFile(locked).problem(), "you have no permission to read it");
}

// Only the last part of the path is shown. The message adds the full stop itself, so problem texts
// must come without one.
TEST(StudyFile, MessagesNameTheFile) {
    EXPECT_EQ(OpenProblemMessage("/home/ana/plans/plant 4.tarvik", "it is cut short"),
              "Cannot open \"plant 4.tarvik\": it is cut short.");
    EXPECT_EQ(SaveProblemMessage("plant.tarvik", "the disk is full"),
              "Cannot save \"plant.tarvik\": the disk is full.");
}

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
    Scratch dir;
    const std::string path = dir / "plant.tarvik";
    Put(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteFileAtomically(path, "new contents").problem(), "");
    EXPECT_EQ(Contents(path), "new contents");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"plant.tarvik"});

    // Through a link, the file it points to is written and the link stays.
    fs::create_symlink(path, dir / "link.tarvik");
    EXPECT_EQ(WriteFileAtomically(dir / "link.tarvik", "through the link").problem(), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link.tarvik"));
    EXPECT_EQ(Contents(path), "through the link");
}

TEST(WriteFileAtomically, LeavesTheOldFileWholeWhenItFails) {
    Scratch dir;
    fs::create_directory(dir / "plant.tarvik");
    EXPECT_EQ(WriteFileAtomically(dir / "plant.tarvik", "new").problem(),
              "a folder of that name is there");
    EXPECT_EQ(WriteFileAtomically(dir / "missing/plant.tarvik", "new").problem(),
              "the folder " + (dir / "missing") + " does not exist");

    if (Root()) GTEST_SKIP() << "root writes in any folder";
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const std::string path = (locked / "plant.tarvik").string();
    Put(path, ValidText());
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(WriteFileAtomically(path, "new").problem(),
              "you have no permission to write in " + locked.string());
    EXPECT_EQ(Contents(path), ValidText());
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(fs::directory_iterator(locked)->path(), fs::path(path));  // nothing left behind
}

// A file no one may write stays as it is: the rename would replace it as readily as any other
// file in a folder the user may write in, root's too.
TEST(WriteFileAtomically, RefusesAReadOnlyFile) {
    Scratch dir;
    const std::string path = dir / "plant.tarvik";
    Put(path, ValidText());
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(WriteFileAtomically(path, "new").problem(), "it is read-only");
    EXPECT_EQ(Contents(path), ValidText());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"plant.tarvik"});
}

// What tells a file changed: read, written by this program, written in place by another (its
// size or only its time), or put in its place by another's rename.
TEST(FileIdentity, TellsEveryWayAFileChanges) {
    Scratch dir;
    const std::string path = dir / "plant.tarvik";
    EXPECT_EQ(IdentityOf(path), std::nullopt);
    const Result<FileIdentity> written = WriteFileAtomically(path, ValidText());
    ASSERT_TRUE(written) << written.problem();
    EXPECT_EQ(IdentityOf(path), *written);
    const Result<StoredStudy> read = LoadStudyFile(path);
    ASSERT_TRUE(read) << read.problem();
    EXPECT_EQ(read->identity, *written);

    // Each row changes the file as another program would; the identity is no longer the one
    // read.
    const struct {
        const char* why;
        std::function<void()> change;
    } cases[]{
        {"written in place, longer", [&] { std::ofstream(path, std::ios::app) << " "; }},
        {"written in place, as long, a nanosecond later",
         [&] {
             const FileIdentity now = *IdentityOf(path);
             const timespec times[2]{{0, UTIME_OMIT},
                                     {static_cast<time_t>(now.modifiedSeconds),
                                      static_cast<long>(now.modifiedNanoseconds + 1) % 1000000000}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"replaced by a rename",
         [&] {
             Put(dir / "other", Contents(path));
             fs::rename(dir / "other", path);
         }},
    };
    for (const auto& c : cases) {
        const FileIdentity before = *IdentityOf(path);
        c.change();
        EXPECT_NE(IdentityOf(path), before) << c.why;
    }
}

// A hidden file `name` in `folder` whose writer was killed part way (SIGKILL): it was locked
// while the writer lived, and nothing unlocked it but the end of the process.
void LeftByAKilledWriter(const Scratch& folder, const std::string& name) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "{\"format", 8) == 8)
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// A writer of another run, under way: holds its hidden file's lock until the test lets it go.
class LiveWriter {
  public:
    LiveWriter(const Scratch& folder, const std::string& name) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0600);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &locked, 1);
            char done = 0;
            (void)!::read(release_[0], &done, 1);  // until the test closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char locked = 0;
        EXPECT_EQ(::read(ready[0], &locked, 1), 1);
        EXPECT_EQ(locked, 'y');
        ::close(ready[0]);
    }
    LiveWriter(const LiveWriter&) = delete;
    LiveWriter& operator=(const LiveWriter&) = delete;
    ~LiveWriter() {
        ::close(release_[1]);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }

  private:
    pid_t child_ = -1;
    int release_[2]{-1, -1};
};

// A save killed part way leaves its hidden file; the next save of that file, or a look for
// them alone, removes it. A live writer's file, other files' and anything that only looks
// like one stay.
TEST(WriteFileAtomically, RemovesTheHiddenFilesOfKilledWritesOnly) {
    for (const bool bySave : {true, false}) {
        Scratch dir;
        const std::string path = dir / "plant.tarvik";
        Put(path, ValidText());
        LeftByAKilledWriter(dir, ".plant.tarvik.saving-k1lled");
        LeftByAKilledWriter(dir, ".plant.tarvik.saving-K2LLED");
        LiveWriter live(dir, ".plant.tarvik.saving-alive1");
        // Stale too, but of another file: its own next save removes it.
        LeftByAKilledWriter(dir, ".other.tarvik.saving-k1lled");
        // Names that are not a save's hidden file.
        Put(dir / ".plant.tarvik.saving-short", "");
        Put(dir / ".plant.tarvik.backup", "");
        Put(dir / "plant.tarvik.saving-abcdef", "");
        fs::create_directory(dir / ".plant.tarvik.saving-folder");
        fs::create_symlink(path, dir / ".plant.tarvik.saving-link00");

        if (bySave) {
            EXPECT_EQ(WriteFileAtomically(path, "new").problem(), "");
            EXPECT_EQ(Contents(path), "new");
        } else {
            RemoveStaleTemporaries(path);
        }
        EXPECT_EQ(dir.names(), (std::vector<std::string>{
                                   ".other.tarvik.saving-k1lled", ".plant.tarvik.backup",
                                   ".plant.tarvik.saving-alive1", ".plant.tarvik.saving-folder",
                                   ".plant.tarvik.saving-link00", ".plant.tarvik.saving-short",
                                   "plant.tarvik", "plant.tarvik.saving-abcdef"}))
            << (bySave ? "by a save" : "alone");
        EXPECT_EQ(Contents(path), bySave ? "new" : ValidText());
    }
}

// An absolute first argument wins, then ".local/state" under the home folder. With neither, the
// result is empty, meaning there is no place for a recovery copy. A trailing slash on either does
// not get doubled.
TEST(RecoveryFolder, FollowsTheStateFolder) {
    const struct {
        const char* xdg;
        const char* home;
        std::string_view folder;
    } cases[]{
        {"/var/state", "/home/ana", "/var/state/tarvik"},
        {"/var/state/", "/home/ana", "/var/state/tarvik"},
        {nullptr, "/home/ana", "/home/ana/.local/state/tarvik"},
        {"", "/home/ana", "/home/ana/.local/state/tarvik"},
        {"state", "/home/ana/", "/home/ana/.local/state/tarvik"},  // a relative one is ignored
        {nullptr, nullptr, ""},
        {"state", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecoveryFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(RecoveryCopy, KeepsFindsAndForgets) {
    Scratch dir;
    std::optional<RecoveryCopy> copy(std::in_place, dir / "state/tarvik");
    EXPECT_EQ(copy->path(), "");  // none before the first is kept
    StudyStamp stamp = Stamp();
    stamp.origin = "/home/ana/plant.tarvik";
    EXPECT_EQ(copy->keep(ChosenStudy(), stamp).problem(), "");
    EXPECT_EQ(fs::status(dir / "state/tarvik").permissions(), fs::perms::owner_all);
    EXPECT_TRUE(copy->path().starts_with(dir / "state/tarvik/recovery-")) << copy->path();
    const RecoveryCopy next(dir / "state/tarvik");
    EXPECT_TRUE(next.left().empty());  // its run is still going

    // Its run torn down without ending: the copy is found, as it was kept.
    const std::string kept = copy->path();
    copy.reset();
    std::vector<LeftCopy> left = next.left();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].path, kept);
    ASSERT_TRUE(left[0].read) << left[0].read.problem();
    EXPECT_EQ(left[0].read->study, ChosenStudy());
    EXPECT_EQ(left[0].read->stamp.origin, "/home/ana/plant.tarvik");
    left.clear();

    Put(kept, ValidText().substr(0, 40));
    left = next.left();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].read.problem(), "it is cut short");
    RecoveryCopy::discard(std::move(left[0]));
    EXPECT_TRUE(next.left().empty());
    EXPECT_FALSE(fs::exists(kept));

    EXPECT_NE(RecoveryCopy("").keep(ChosenStudy(), stamp).problem(), "");
}

// Finds the item by its text, so the tests do not depend on the order of the lists. value() throws
// for a text that is not in the list, which fails the test.
void Choose(PanelsSheet& sheet, PanelCtl combo, std::string_view item) {
    sheet.choose(combo, PanelsSheet::FindItem(combo.field, item).value());
}

TEST(StudyOf, HoldsEveryInputOfTheSheet) {
    PanelsSheet sheet;
    EXPECT_EQ(StudyOf(sheet), NewSheetStudy());

    sheet.setText({Project, 0}, "Plant 4");
    sheet.setText({PanelField::UtilitySource, 0}, "Letter\tof 2024");  // a pasted tab
    sheet.takeSource({.phase = Phase::Single,
                      .primaryVolts = 7200,
                      .secondaryVolts = 0,  // the main window showed no number here
                      .ratingVA = 300'000,
                      .impedancePercent = 2.7});
    sheet.setText({Length, 1}, "150");
    sheet.setText({Name, 2}, "");
    Choose(sheet, {Size, 1}, "3/0 AWG");
    Choose(sheet, {Raceway, 6}, "PVC");
    Choose(sheet, {Rating, 3}, "22 kA");
    Choose(sheet, {Tolerance, 0}, "Nameplate \u2212 10 % (worst case)");
    Choose(sheet, {Secondary, 0}, "Two-wire");
    sheet.choose({FedFrom, 4}, 1);
    Choose(sheet, {Kind, 5}, "Transformer");
    sheet.setText({XfRating, 5}, "75");
    ASSERT_TRUE(sheet.addPoint());

    Study expected = NewSheetStudy();
    expected.window[SrcPhase] = "1-phase";
    expected.window[SrcPrimary] = "7,200";
    expected.window[SrcRating] = "300";
    expected.window[SrcImpedance] = "2.7";
    expected.window[Project] = "Plant 4";
    expected.window[UtilitySource] = "Letter\tof 2024";  // kept as the box held it
    expected.points[0][Length] = "150";
    expected.points[1][Name] = "";
    expected.points[0][Size] = "3/0 AWG";
    expected.points[5][Raceway] = "PVC";
    expected.points[2][Rating] = "22 kA";
    expected.points[3][FedFrom] = "1";
    expected.points[4][Kind] = "Transformer";
    expected.points[4][XfRating] = "75";
    expected.window[Tolerance] = "Nameplate \u2212 10 % (worst case)";
    expected.window[Secondary] = "Two-wire";
    StudyPoint added = expected.points[5];
    added[Name] = "Point 7";
    added[FedFrom] = "6";
    added[Raceway] = "Steel";
    expected.points.push_back(added);
    const Study study = StudyOf(sheet);
    EXPECT_EQ(study, expected);
    EXPECT_EQ(ReadStudyJson(StudyJson(study, Stamp())).study, study);

    sheet.followSecondaryVoltage();
    EXPECT_EQ(sheet.secondaryChoice(), std::nullopt);
    expected.window[Secondary].clear();
    EXPECT_EQ(StudyOf(sheet), expected);
}

}  // namespace
}  // namespace tarvik
