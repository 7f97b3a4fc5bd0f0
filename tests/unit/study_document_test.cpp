// The study as a document without any window: what each flow asks of its host and in which
// order (a file that cannot be used is told before any question, an export is refused before
// its dialog, Cancel keeps everything), what it says once done, the recovery copy offered back
// or discarded (one that cannot be read kept, a folder that cannot be written told once), a
// study's file by its whole path, and a study another run has open asked about. The host here
// records every call and answers as each case tells it.

#include "ui/study_document.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "study/recovery_copy.h"
#include "study/study_file.h"
#include "study/study_snapshot.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class RecordingHost final : public DocumentHost {
  public:
    UnsavedAnswer unsaved = UnsavedAnswer::Discard;
    bool restore = false;
    bool remove = true;
    bool openAnyway = false;
    bool replace = false;
    ChangedAnswer changed = ChangedAnswer::Cancel;
    bool exportUnnamed = true;
    std::string chosen;  // what every file dialog gives
    std::vector<std::string> calls;
    std::vector<std::string> starts;  // what each file dialog started with

    UnsavedAnswer askUnsaved() override {
        calls.emplace_back("ask unsaved");
        return unsaved;
    }
    bool askRestore(const std::string& question) override {
        calls.push_back("ask restore: " + question);
        return restore;
    }
    bool askOpenAnyway(const std::string& question) override {
        calls.push_back("ask open anyway: " + question);
        return openAnyway;
    }
    void tell(const std::string& message) override { calls.push_back("tell: " + message); }
    std::string chooseFile(FileDialog dialog, const std::string& start) override {
        static constexpr const char* kNames[]{"Save", "Open", "ExportPdf", "ExportCsv"};
        calls.push_back(std::string("choose ") + kNames[static_cast<int>(dialog)]);
        starts.push_back(start);
        return chosen;
    }
    bool askReplace(const std::string& question) override {
        calls.push_back("ask replace: " + question);
        return replace;
    }
    ChangedAnswer askChanged(const std::string& question) override {
        calls.push_back("ask changed: " + question);
        // Save As is answered once: the dialog that follows is cancelled.
        return std::exchange(changed, ChangedAnswer::Cancel);
    }
    bool askToRemove(const std::string& question) override {
        calls.push_back("ask remove: " + question);
        return remove;
    }
    bool askToExportUnnamed(const std::string& question) override {
        calls.push_back("ask export: " + question);
        return exportUnnamed;
    }
    void openWindow() override { calls.emplace_back("open window"); }
    void showStudy() override { calls.emplace_back("show study"); }
    void showTitle() override { calls.emplace_back("show title"); }
    void announce(const std::string& sentence) override { calls.push_back("say: " + sentence); }
};

class StudyDocumentFlows : public testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::path(testing::TempDir()) / "tarvik-document-XXXXXX").string();
        folder_ = ::mkdtemp(name.data());
        document_.readFrom([this] { return StudyOf(panels_.sheet()); });
        document_.begin();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    // A file holding a new sheet's study.
    std::string studyFile(const std::string& name) const {
        const std::string path = file(name);
        EXPECT_TRUE(SaveStudyFile(path, StudyOf(PanelsSheet{}), StudyStamp{}).ok());
        return path;
    }
    void change() { panels_.edit({PanelField::Length, 1}, "150"); }
    // A value no record can be made with.
    void spoil() { panels_.edit({PanelField::Length, 1}, "2,5"); }
    // The calls so far, each cut to `length` characters, and forgotten.
    std::vector<std::string> calls(std::size_t length = 200) {
        std::vector<std::string> cut;
        for (const std::string& c : host_.calls) cut.push_back(c.substr(0, length));
        host_.calls.clear();
        return cut;
    }

    fs::path folder_;
    PanelsState panels_;
    RecordingHost host_;
    StudyDocument document_{panels_, host_};
};

using Calls = std::vector<std::string>;

// The file a name typed into a button's dialog is written to.
std::string WithEnding(const std::string& typed, PanelField button) {
    const char* ending = button == PanelField::ExportPdf   ? ".pdf"
                         : button == PanelField::ExportCsv ? ".csv"
                                                           : ".tarvik";
    std::string lower = typed;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower.ends_with(ending) ? typed : typed + ending;
}

TEST_F(StudyDocumentFlows, OpeningTellsABadFileBeforeAskingAndCancelKeepsTheStudy) {
    change();
    EXPECT_FALSE(document_.openFrom(file("missing.tarvik")));
    EXPECT_EQ(calls(), Calls{"tell: Cannot open \"missing.tarvik\": there is no such file."});

    host_.unsaved = UnsavedAnswer::Cancel;
    EXPECT_FALSE(document_.openFrom(studyFile("plant.tarvik")));
    EXPECT_EQ(calls(), Calls{"ask unsaved"});
    EXPECT_EQ(document_.title(), "*Fault Current at Panels");
    EXPECT_EQ(panels_.sheet().text({PanelField::Length, 1}), "150");

    // Discarded: the file's study goes to the panels window; the main window is left alone.
    host_.unsaved = UnsavedAnswer::Discard;
    EXPECT_TRUE(document_.openFrom(file("plant.tarvik")));
    // What it did is said once its results have settled, with the points that fail.
    EXPECT_EQ(calls(), (Calls{"ask unsaved", "show study"}));
    EXPECT_EQ(panels_.lastSaid(), "Opened plant.tarvik, 0 points");
    EXPECT_EQ(panels_.sheet().text({PanelField::Length, 1}), "");
    EXPECT_EQ(document_.title(), "plant.tarvik - Fault Current at Panels");
}

TEST_F(StudyDocumentFlows, FileButtonsAskForTheFileTheyNeed) {
    const struct {
        const char* why;
        PanelField button;
        bool spoiled;
        Calls calls;
    } cases[]{
        // With no file yet Save is Save As; a cancelled dialog writes nothing.
        {"Save with no file", PanelField::Save, false, {"choose Save"}},
        {"Save As", PanelField::SaveAs, false, {"choose Save"}},
        {"Open", PanelField::Open, false, {"choose Open"}},
        // A study that names neither its project nor its preparer is asked about first.
        {"Export PDF",
         PanelField::ExportPdf,
         false,
         {"ask export: The record ", "choose ExportPdf"}},
        {"Export CSV",
         PanelField::ExportCsv,
         false,
         {"ask export: The record ", "choose ExportCsv"}},
        // The refusal comes before the dialog: there is nothing to choose a file for.
        {"Export refused", PanelField::ExportPdf, true, {"tell: No record is made"}},
    };
    for (const auto& c : cases) {
        panels_.edit({PanelField::Length, 1}, c.spoiled ? "2,5" : "");
        calls();
        EXPECT_TRUE(document_.command({c.button, 0})) << c.why;
        EXPECT_EQ(calls(23), c.calls) << c.why;
    }
    EXPECT_FALSE(document_.command({PanelField::Copy, 0}));
    EXPECT_FALSE(document_.command({PanelField::Close, 0}));
    EXPECT_EQ(calls(), Calls{});
}

// Before an export, a record that does not say whose it is asks, naming what it lacks; a
// record that does goes straight to the file dialog, and a Cancel exports nothing.
TEST_F(StudyDocumentFlows, ExportAsksWhenTheRecordNamesNoProjectOrPreparer) {
    const struct {
        const char* project;
        const char* preparer;
        bool answer;
        Calls calls;
    } cases[]{
        {"",
         "",
         true,
         {"ask export: The record names no project or site and no preparer. "
          "Export it anyway?",
          "choose ExportPdf"}},
        {"Warehouse 4",
         " ",
         true,
         {"ask export: The record names no preparer. Export it anyway?", "choose ExportPdf"}},
        {"",
         "J. Ortiz",
         false,
         {"ask export: The record names no project or site. Export it "
          "anyway?"}},
        {"Warehouse 4", "J. Ortiz", false, {"choose ExportPdf"}},
    };
    for (const auto& c : cases) {
        panels_.edit({PanelField::Project, 0}, c.project);
        panels_.edit({PanelField::PreparedBy, 0}, c.preparer);
        host_.exportUnnamed = c.answer;
        calls();
        EXPECT_TRUE(document_.command({PanelField::ExportPdf, 0}));
        EXPECT_EQ(calls(), c.calls) << c.project << " / " << c.preparer;
    }
}

TEST_F(StudyDocumentFlows, SavedAndExportedFilesAreSaidAndFailuresTold) {
    change();
    host_.chosen = file("site.tarvik");
    EXPECT_TRUE(document_.save());
    EXPECT_EQ(calls(), (Calls{"choose Save", "show title",
                              "say: Saved site.tarvik in " + folder_.string()}));
    EXPECT_EQ(document_.title(), "site.tarvik - Fault Current at Panels");
    // Its file known, Save asks for none.
    EXPECT_TRUE(document_.save());
    EXPECT_EQ(calls(), (Calls{"show title", "say: Saved site.tarvik"}));

    EXPECT_FALSE(document_.saveTo(file("no-such-folder/site.tarvik")));
    EXPECT_EQ(calls(), Calls{"tell: Cannot save \"site.tarvik\": the folder " +
                             file("no-such-folder") + " does not exist."});
    EXPECT_EQ(document_.path(), file("site.tarvik"));

    EXPECT_TRUE(document_.exportTo(file("site.csv")));
    EXPECT_EQ(calls(), Calls{"say: Exported site.csv"});
    EXPECT_FALSE(document_.exportTo(file("site.txt")));
    EXPECT_EQ(calls(),
              Calls{"tell: Cannot export \"site.txt\": its name must end in .pdf or .csv."});
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A name typed without its ending is asked about as the file it will be: the study's file, an
// export's. Cancel leaves the file there byte for byte; only Replace writes over it.
TEST_F(StudyDocumentFlows, ANameTypedWithoutItsEndingIsAskedAboutWithIt) {
    const struct {
        const char* why;
        PanelField button;
        const char* typed;
        const char* there;  // the file in the folder before, "" for none
        bool replace;
        bool asked;
        bool written;
    } cases[]{
        {"study kept", PanelField::SaveAs, "north", "north.tarvik", false, true, false},
        {"study replaced", PanelField::SaveAs, "north", "north.tarvik", true, true, true},
        {"the ending typed", PanelField::SaveAs, "north.TARVIK", "north.TARVIK", false, true,
         false},
        {"no file there", PanelField::SaveAs, "north", "", false, false, true},
        {"only the name without the ending there", PanelField::SaveAs, "north", "north", false,
         false, true},
        {"PDF kept", PanelField::ExportPdf, "report", "report.pdf", false, true, false},
        {"CSV replaced", PanelField::ExportCsv, "report", "report.csv", true, true, true},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        change();
        const std::string ended = WithEnding(file(c.typed), c.button);
        const std::string old = "the other study, months of work";
        if (*c.there) std::ofstream(file(c.there)) << old;
        host_.chosen = file(c.typed);
        host_.replace = c.replace;
        calls();
        EXPECT_TRUE(document_.command({c.button, 0})) << c.why;
        const Calls seen = calls();
        const std::string question = "ask replace: \"" + fs::path(ended).filename().string() +
                                     "\" is already in " + folder_.string() + ". Replace it?";
        // An export of a study naming no project asks about that first.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), question) != seen.end(), c.asked) << c.why;
        // The file of the ended name holds the old text until it is replaced; a file of the
        // name as typed is another file, left alone.
        EXPECT_EQ(Contents(ended) == old, !c.written) << c.why;
        EXPECT_TRUE(fs::exists(ended)) << c.why;
        if (*c.there) {
            EXPECT_EQ(Contents(file(c.there)) == old, file(c.there) != ended || !c.written)
                << c.why;
        }
    }
}

// Another program changed the study's file after it was opened: Save asks, and each answer
// does what it says; unchanged, or gone, the file is written without a question.
TEST_F(StudyDocumentFlows, SaveAsksBeforeWritingOverAFileChangedOnTheDisk) {
    const std::string theirs = "another program's text";
    const struct {
        const char* why;
        std::function<void(const std::string&)> byOther;
        ChangedAnswer answer;
        bool asked;
        const char* afterwards;  // the file then holds: "ours", "theirs", or "both" (saved as)
    } cases[]{
        {"unchanged", [](const std::string&) {}, ChangedAnswer::Cancel, false, "ours"},
        {"removed", [](const std::string& p) { fs::remove(p); }, ChangedAnswer::Cancel, false,
         "ours"},
        {"written in place, overwritten",
         [&](const std::string& p) { std::ofstream(p, std::ios::app) << theirs; },
         ChangedAnswer::Overwrite, true, "ours"},
        {"written in place, cancelled",
         [&](const std::string& p) { std::ofstream(p, std::ios::app) << theirs; },
         ChangedAnswer::Cancel, true, "theirs"},
        {"replaced, saved as another",
         [&](const std::string& p) {
             std::ofstream(p + ".new") << theirs;
             fs::rename(p + ".new", p);
         },
         ChangedAnswer::SaveAs, true, "both"},
    };
    for (const auto& c : cases) {
        PanelsState panels;
        RecordingHost host;
        StudyDocument document(panels, host);
        document.readFrom([&panels] { return StudyOf(panels.sheet()); });
        const std::string path = studyFile("plant.tarvik");
        fs::remove(file("copy.tarvik"));
        ASSERT_TRUE(document.openFrom(path)) << c.why;
        panels.edit({PanelField::Length, 1}, "150");
        c.byOther(path);
        const std::string before = Contents(path);
        host.changed = c.answer;
        host.chosen = file("copy");
        host.calls.clear();
        document.save();
        const std::string asked =
            "ask changed: \"plant.tarvik\" was changed by another program since Tarvik opened "
            "or saved it. Overwrite those changes with this study, or save this study under "
            "another name?";
        EXPECT_EQ(!host.calls.empty() && host.calls[0] == asked, c.asked) << c.why;
        const std::string now = Contents(path);
        const std::string kept = std::string(c.afterwards);
        EXPECT_EQ(now == before, kept != "ours") << c.why;
        EXPECT_EQ(now.find("150") != std::string::npos, kept == "ours") << c.why;
        EXPECT_EQ(fs::exists(file("copy.tarvik")), kept == "both") << c.why;
        EXPECT_EQ(document.changed(), kept == "theirs") << c.why;
        // Written once, the file is the study's again: the next Save asks nothing.
        host.calls.clear();
        if (kept == "ours") {
            document.save();
            EXPECT_EQ(host.calls, (Calls{"show title", "say: Saved plant.tarvik"})) << c.why;
        }
    }
}

// A file no one may write is refused by name, left whole, and the study stays changed.
TEST_F(StudyDocumentFlows, AReadOnlyFileIsRefusedAndLeftWhole) {
    const std::string path = studyFile("plant.tarvik");
    ASSERT_TRUE(document_.openFrom(path));
    change();
    const std::string before = Contents(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    calls();
    EXPECT_FALSE(document_.save());
    EXPECT_EQ(calls(), Calls{"tell: Cannot save \"plant.tarvik\": it is read-only."});
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(document_.title(), "*plant.tarvik - Fault Current at Panels");
}

// What each dialog starts with: the study's file; for an export its name with the record's
// ending; for a new study a name from its project; Open, nothing.
TEST_F(StudyDocumentFlows, DialogsStartWithTheStudysName) {
    const std::string opened = studyFile("plant.tarvik");
    const struct {
        const char* why;
        const char* project;  // nullptr: the file above opened
        PanelField button;
        std::string start;
    } cases[]{
        {"opened, Save As", nullptr, PanelField::SaveAs, file("plant.tarvik")},
        {"opened, PDF", nullptr, PanelField::ExportPdf, file("plant.pdf")},
        {"opened, CSV", nullptr, PanelField::ExportCsv, file("plant.csv")},
        {"opened, Open", nullptr, PanelField::Open, ""},
        {"new, no project", "", PanelField::SaveAs, "study.tarvik"},
        {"new, blank project", " . ", PanelField::ExportPdf, "study.pdf"},
        {"new, its project", "Plant 4", PanelField::Save, "Plant 4.tarvik"},
        {"new, no folder in the name", "Plant 4/East\tside", PanelField::ExportCsv,
         "Plant 4 - East side.csv"},
        {"new, a hidden name", ".hidden", PanelField::SaveAs, "hidden.tarvik"},
    };
    for (const auto& c : cases) {
        PanelsState panels;
        RecordingHost host;
        StudyDocument document(panels, host);
        document.readFrom([&panels] { return StudyOf(panels.sheet()); });
        document.begin();
        if (c.project == nullptr) {
            ASSERT_TRUE(document.openFrom(opened));
        } else {
            panels.edit({PanelField::Project, 0}, c.project);
        }
        document.command({c.button, 0});
        EXPECT_EQ(host.starts, std::vector<std::string>{c.start}) << c.why;
    }
}

// The first file a study is saved to is said with its folder; later saves, and a study that
// came from a file, only by name.
TEST_F(StudyDocumentFlows, AStudysFirstFileIsSaidWithItsFolder) {
    change();
    fs::create_directories(file("jobs"));
    ASSERT_TRUE(document_.saveTo(file("jobs/plant.tarvik")));
    EXPECT_EQ(calls().back(), "say: Saved plant.tarvik in " + file("jobs"));
    ASSERT_TRUE(document_.save());
    EXPECT_EQ(calls().back(), "say: Saved plant.tarvik");
    ASSERT_TRUE(document_.saveTo(file("plant-copy.tarvik")));
    EXPECT_EQ(calls().back(), "say: Saved plant-copy.tarvik");
}

TEST_F(StudyDocumentFlows, ARecordIsRefusedOrMadeAndSaid) {
    std::string made;
    const auto make = [&made](const PanelsRecord& record) {
        made = RecordText(record);
        return true;
    };
    spoil();
    document_.makeRecord(PanelField::Copy, make);
    EXPECT_EQ(calls(23), Calls{"tell: No record is made"});
    EXPECT_EQ(made, "");

    change();
    document_.makeRecord(PanelField::Print, make);
    EXPECT_EQ(calls(19), Calls{"say: Record printed"});
    EXPECT_EQ(made, panels_.datedRecord());
    // A print dialog cancelled makes nothing, and nothing is said.
    document_.makeRecord(PanelField::Print, [](const PanelsRecord&) { return false; });
    EXPECT_EQ(calls(), Calls{});
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The date of calculation is the day the figures last changed, read from a clock the test
// moves: a study saved on one day and opened and exported on a later one keeps its date, in
// the window, the record and both exports, until an input changes a figure; an input that
// changes none (a name, the project) leaves it; figures brought back to the file's take the
// file's date again.
TEST_F(StudyDocumentFlows, AStudyExportedLaterKeepsItsDateOfCalculation) {
    std::string today = "2026-05-14";
    const auto clock = [&today] { return today; };
    const auto dated = [](const PanelsState& panels) { return panels.sheet().calculatedOn(); };
    panels_.dateBy(clock);
    panels_.edit({PanelField::SrcRating, 0}, "300");
    panels_.edit({PanelField::SrcSecondary, 0}, "240");
    panels_.edit({PanelField::SrcImpedance, 0}, "2.7");
    change();
    ASSERT_EQ(panels_.sheet().pointsWorkedOut(), 1);
    EXPECT_TRUE(document_.saveTo(file("site.tarvik")));
    EXPECT_NE(FileText(file("site.tarvik")).find("\"calculated\": \"2026-05-14\""),
              std::string::npos);

    today = "2027-01-20";
    PanelsState panels;
    panels.dateBy(clock);
    RecordingHost host;
    StudyDocument document(panels, host);
    document.readFrom([&panels] { return StudyOf(panels.sheet()); });
    document.begin();
    ASSERT_TRUE(document.openFrom(file("site.tarvik")));
    EXPECT_EQ(dated(panels), "2026-05-14");
    EXPECT_EQ(panels.sheet().caption({PanelField::Calculated, 0}),
              "Date of calculation: 2026-05-14");
    EXPECT_FALSE(document.changed());
    // The record, the CSV and the PDF carry the date of calculation, never the day made.
    const auto madeOn = [&](const std::string& date) {
        std::string record;
        document.makeRecord(PanelField::Copy, [&record](const PanelsRecord& r) {
            record = RecordText(r);
            return true;
        });
        EXPECT_NE(record.find("Date of calculation: " + date), std::string::npos) << date;
        for (const char* name : {"site.csv", "site.pdf"}) {
            ASSERT_TRUE(document.exportTo(file(name))) << name;
            const std::string text = FileText(file(name));
            // The PDF's text is compressed; its date stands in its information, as 20260514.
            const bool pdf = std::string_view(name).ends_with(".pdf");
            const auto written = [pdf](std::string day) {
                if (pdf) std::erase(day, '-');
                return day;
            };
            EXPECT_NE(text.find(written(date)), std::string::npos) << name << " " << date;
            const std::string other = date == today ? "2026-05-14" : today;
            EXPECT_EQ(text.find(written(other)), std::string::npos) << name << " " << other;
        }
        EXPECT_EQ(record.find(date == today ? "2026-05-14" : today), std::string::npos);
    };
    madeOn("2026-05-14");

    panels.edit({PanelField::Name, 1}, "Service");
    panels.edit({PanelField::Project, 0}, "Warehouse 4");
    EXPECT_EQ(dated(panels), "2026-05-14");
    madeOn("2026-05-14");
    panels.edit({PanelField::Length, 1}, "200");
    EXPECT_EQ(dated(panels), "2027-01-20");
    madeOn("2027-01-20");
    panels.edit({PanelField::Length, 1}, "150");
    EXPECT_EQ(dated(panels), "2026-05-14");
    panels.edit({PanelField::Name, 1}, "Point 1");
    panels.edit({PanelField::Project, 0}, "");
    EXPECT_FALSE(document.changed());

    // Saved on the later day with new figures, a return to them takes the day they were saved.
    panels.edit({PanelField::Length, 1}, "175");
    EXPECT_TRUE(document.saveTo(file("site.tarvik")));
    today = "2027-02-01";
    panels.edit({PanelField::Length, 1}, "180");
    EXPECT_EQ(dated(panels), "2027-02-01");
    panels.edit({PanelField::Length, 1}, "175");
    EXPECT_EQ(dated(panels), "2027-01-20");
    EXPECT_FALSE(document.changed());
}

TEST_F(StudyDocumentFlows, TheProgramEndsAsTheUserAnswers) {
    const struct {
        const char* why;
        bool changed;
        UnsavedAnswer answer;
        bool ends;
        Calls calls;
    } cases[]{
        {"nothing to lose", false, UnsavedAnswer::Cancel, true, {}},
        {"discarded", true, UnsavedAnswer::Discard, true, {"ask unsaved"}},
        {"cancelled", true, UnsavedAnswer::Cancel, false, {"ask unsaved"}},
        // Save with no file asks for one; cancelling that dialog keeps the program.
        {"saved to no file", true, UnsavedAnswer::Save, false, {"ask unsaved", "choose Save"}},
    };
    for (const auto& c : cases) {
        PanelsState panels;
        RecordingHost host;
        StudyDocument document(panels, host);
        document.readFrom([&panels] { return StudyOf(panels.sheet()); });
        document.begin();
        if (c.changed) panels.edit({PanelField::Length, 1}, "150");
        host.unsaved = c.answer;
        EXPECT_EQ(document.mayEnd(), c.ends) << c.why;
        EXPECT_EQ(host.calls, c.calls) << c.why;
        // Ended, nothing counts as a change any more.
        EXPECT_EQ(document.changed(), c.changed && !c.ends) << c.why;
    }
}

// The recovery copies in the state folder, by name.
std::vector<std::string> CopiesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(folder, none))
        if (entry.path().extension() == ".tarvik") names.push_back(entry.path().filename());
    return names;
}

// A document of its own, as a run's: reading its panels, keeping its copies in `folder`.
struct OneRun {
    explicit OneRun(const std::string& folder) {
        document.readFrom([this] { return StudyOf(panels.sheet()); });
        document.recoverIn(folder);
    }
    PanelsState panels;
    RecordingHost host;
    StudyDocument document{panels, host};
};

TEST_F(StudyDocumentFlows, ARecoveryCopyIsOfferedThenRestoredOrGone) {
    const std::string copyFolder = file("state");
    for (const bool restore : {false, true}) {
        StudyStamp stamp;
        stamp.saved = "2026-12-15 10:42";
        stamp.origin = "/home/ana/plant.tarvik";
        Study kept = StudyOf(PanelsSheet{});
        kept.points[0][PanelField::Length] = "150";
        // Kept by a run that is gone as soon as it kept it.
        ASSERT_TRUE(RecoveryCopy(copyFolder).keep(kept, stamp).ok());

        OneRun run(copyFolder);
        run.host.restore = restore;
        run.document.offerRecovery();
        const std::string asked =
            "ask restore: Tarvik stopped without closing while \"/home/ana/plant.tarvik\" had "
            "unsaved changes. Restore the copy kept at 2026-12-15 10:42?";
        if (restore) {
            EXPECT_EQ(run.host.calls,
                      (Calls{asked, "open window", "show study",
                             "say: Restored the unsaved study, 0 points, to be saved to "
                             "/home/ana/plant.tarvik"}));
            EXPECT_EQ(run.panels.sheet().text({PanelField::Length, 1}), "150");
            EXPECT_EQ(run.document.title(), "*plant.tarvik - Fault Current at Panels");
            EXPECT_EQ(CopiesIn(copyFolder).size(), 1U);  // kept until saved or let go
            EXPECT_TRUE(run.document.mayEnd());
            EXPECT_EQ(CopiesIn(copyFolder).size(), 0U);
        } else {
            EXPECT_EQ(run.host.calls, Calls{asked});
            EXPECT_EQ(CopiesIn(copyFolder).size(), 0U);
        }
    }
}

// A copy cut short, or of a newer format, is told with where it is, and kept: the next start
// tells it again.
TEST_F(StudyDocumentFlows, ACopyThatCannotBeReadIsToldWithWhereItIsAndKept) {
    const std::string copyFolder = file("state");
    fs::create_directories(copyFolder);
    const std::string copy = copyFolder + "/recovery-Ab12Cd.tarvik";
    { std::ofstream(copy) << "{"; }
    for (int start = 0; start < 2; ++start) {
        OneRun run(copyFolder);
        run.document.offerRecovery();
        EXPECT_EQ(run.host.calls,
                  Calls{"tell: The study kept when Tarvik last stopped cannot be read: it is cut "
                        "short. The copy is kept at " +
                        copy + "."});
        EXPECT_TRUE(fs::exists(copy));
    }
}

// A state folder that cannot be written: the first settled change tells that crash recovery
// is off; the ticks and changes after it tell nothing more, and the study stays as it is.
TEST_F(StudyDocumentFlows, AFolderThatCannotBeWrittenIsToldOnce) {
    { std::ofstream(file("blocker")) << "a file where a folder would be"; }
    OneRun run(file("blocker") + "/tarvik");
    run.document.begin();
    run.panels.edit({PanelField::Length, 1}, "150");
    for (int tick = 0; tick < 3; ++tick) run.document.settled();
    run.panels.edit({PanelField::Length, 1}, "160");
    for (int tick = 0; tick < 3; ++tick) run.document.settled();
    EXPECT_EQ(run.host.calls,
              Calls{"tell: Crash recovery is off: no recovery copy of the study can be kept in " +
                    file("blocker") +
                    "/tarvik (it cannot be made). Save the study to keep its "
                    "changes."});
    EXPECT_TRUE(run.document.changed());
}

// "shop.tarvik" opened in one folder, changed, the run torn down; restored by a run in another
// folder: Save writes the file it came from, by its whole path, and nothing in the second.
TEST_F(StudyDocumentFlows, ARestoredStudySavesToItsFileFromAnotherFolder) {
    const fs::path before = fs::current_path();
    fs::create_directories(folder_ / "first");
    fs::create_directories(folder_ / "second");
    const std::string shop = (folder_ / "first" / "shop.tarvik").string();
    EXPECT_TRUE(SaveStudyFile(shop, StudyOf(PanelsSheet{}), StudyStamp{}).ok());
    const std::string copyFolder = file("state");
    {
        fs::current_path(folder_ / "first");
        OneRun first(copyFolder);
        first.document.begin();
        ASSERT_TRUE(first.document.openFrom("shop.tarvik"));
        EXPECT_EQ(first.document.path(), shop);
        EXPECT_EQ(first.document.title(), "shop.tarvik - Fault Current at Panels");
        first.panels.edit({PanelField::Length, 1}, "150");
        first.document.settled();
    }
    fs::current_path(folder_ / "second");
    OneRun second(copyFolder);
    second.host.restore = true;
    second.document.offerRecovery();
    EXPECT_EQ(second.document.path(), shop);
    EXPECT_EQ(second.host.calls.back(),
              "say: Restored the unsaved study, 0 points, to be saved to " + shop);
    EXPECT_TRUE(second.document.save());
    fs::current_path(before);
    EXPECT_EQ(second.host.calls.back(), "say: Saved shop.tarvik");
    const Result<StoredStudy> saved = LoadStudyFile(shop);
    ASSERT_TRUE(saved) << saved.problem();
    EXPECT_EQ(saved->study.points[0][PanelField::Length], "150");
    EXPECT_FALSE(fs::exists(folder_ / "second" / "shop.tarvik"));
    EXPECT_TRUE(CopiesIn(copyFolder).empty());  // saved: nothing left to lose
}

// A study another run has open: opening it asks first; Cancel leaves the study shown, "Open
// anyway" opens it. The run's own study, the same file by another name, or one whose run has
// ended is opened without a question.
TEST_F(StudyDocumentFlows, AStudyOpenInAnotherRunIsAskedAbout) {
    const std::string copyFolder = file("state");
    const std::string plant = studyFile("plant.tarvik");
    const std::string asked = "ask open anyway: \"" + plant +
                              "\" is already open in another run of Tarvik. Open it here anyway?";
    std::optional<OneRun> holder(std::in_place, copyFolder);
    ASSERT_TRUE(holder->document.openFrom(plant));
    ASSERT_TRUE(holder->document.openFrom(plant));  // its own: no question
    // No question either time; what it did is said once its results settle.
    EXPECT_EQ(holder->host.calls, (Calls{"show study", "show study"}));

    const struct {
        const char* why;
        std::string path;
        bool openAnyway;
        bool opened;
    } cases[]{
        {"cancelled", plant, false, false},
        {"opened anyway", plant, true, true},
        {"by another name", folder_.string() + "/./plant.tarvik", false, false},
    };
    for (const auto& c : cases) {
        OneRun other(copyFolder);
        other.host.openAnyway = c.openAnyway;
        EXPECT_EQ(other.document.openFrom(c.path), c.opened) << c.why;
        ASSERT_FALSE(other.host.calls.empty()) << c.why;
        EXPECT_EQ(other.host.calls[0], asked) << c.why;
        EXPECT_EQ(other.document.path(), c.opened ? plant : "") << c.why;
    }
    holder.reset();
    OneRun after(copyFolder);
    EXPECT_TRUE(after.document.openFrom(plant));
    EXPECT_EQ(after.host.calls, (Calls{"show study"}));
}

// A point's results are called by the point's own name, and its name box says the whole row:
// its kind, its feeder as the "Fed from" box shows it and its results as said.
TEST(PointSpokenWords, NameTheResultsByThePointAndReadTheRowAtItsName) {
    PanelsState panels;
    for (const auto& [field, text] : {std::pair{PanelField::SrcRating, "500"},
                                      {PanelField::SrcPrimary, "12470"},
                                      {PanelField::SrcSecondary, "480"},
                                      {PanelField::SrcImpedance, "5.75"}})
        panels.edit({field, 0}, text);
    panels.edit({PanelField::Name, 1}, "MSB");
    panels.edit({PanelField::Length, 1}, "150");
    panels.edit({PanelField::Length, 2}, "40");
    EXPECT_EQ(panels.spokenName({PanelField::Fault, 1}), "MSB fault current");
    EXPECT_EQ(panels.spokenName({PanelField::Duty, 2}), "Point 2 interrupting duty");
    // Inputs keep the table's names, by which the list's recycled rows are found.
    EXPECT_EQ(panels.spokenName({PanelField::Length, 1}), "Point 1 length in feet");
    EXPECT_EQ(panels.spokenName({PanelField::Source, 0}), PanelSpokenName({PanelField::Source, 0}));
    panels.choose({PanelField::Kind, 3}, 1);
    EXPECT_EQ(panels.pointWords(1),
              "panel, fed from Source. MSB: 6,400 A, with motors 8,806 A, needs 10 kA.");
    EXPECT_EQ(panels.pointWords(2),
              "panel, fed from 1. MSB. Point 2: 5,800 A, with motors 8,205 A, needs 10 kA.");
    EXPECT_EQ(panels.pointWords(3), "transformer, fed from 2. Point 2. Point 3: no result.");
    EXPECT_EQ(panels.pointWords(0), "");
    EXPECT_EQ(panels.pointWords(panels.sheet().points() + 1), "");
}

}  // namespace
}  // namespace tarvik
