// The study as a document without any window: what each flow asks of its host and in which
// order (a file that cannot be used is told before any question, an export is refused before
// its dialog, Cancel keeps everything), what it says once done, and the recovery copy offered
// back or discarded. The host here records every call and answers as each case tells it.

#include "ui/study_document.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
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
    std::string chosen;  // what every file dialog gives
    std::vector<std::string> calls;

    UnsavedAnswer askUnsaved() override {
        calls.emplace_back("ask unsaved");
        return unsaved;
    }
    bool askRestore(const std::string& question) override {
        calls.push_back("ask restore: " + question);
        return restore;
    }
    void tell(const std::string& message) override { calls.push_back("tell: " + message); }
    std::string chooseFile(FileDialog dialog) override {
        static constexpr const char* kNames[]{"Save", "Open", "ExportPdf", "ExportCsv"};
        calls.push_back(std::string("choose ") + kNames[static_cast<int>(dialog)]);
        return chosen;
    }
    bool askToRemove(const std::string& question) override {
        calls.push_back("ask remove: " + question);
        return remove;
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
        {"Export PDF", PanelField::ExportPdf, false, {"choose ExportPdf"}},
        {"Export CSV", PanelField::ExportCsv, false, {"choose ExportCsv"}},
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

TEST_F(StudyDocumentFlows, SavedAndExportedFilesAreSaidAndFailuresTold) {
    change();
    host_.chosen = file("site.tarvik");
    EXPECT_TRUE(document_.save());
    EXPECT_EQ(calls(), (Calls{"choose Save", "show title", "say: Saved site.tarvik"}));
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

TEST_F(StudyDocumentFlows, ARecoveryCopyIsOfferedThenRestoredOrGone) {
    const std::string copyFolder = file("state");
    for (const bool restore : {false, true}) {
        StudyStamp stamp;
        stamp.saved = "2026-12-15 10:42";
        stamp.origin = "/home/ana/plant.tarvik";
        Study kept = StudyOf(PanelsSheet{});
        kept.points[0][PanelField::Length] = "150";
        ASSERT_TRUE(RecoveryCopy(copyFolder).keep(kept, stamp).ok());

        PanelsState panels;
        RecordingHost host;
        StudyDocument document(panels, host);
        document.readFrom([&panels] { return StudyOf(panels.sheet()); });
        document.recoverIn(copyFolder);
        host.restore = restore;
        document.offerRecovery();
        const std::string asked =
            "ask restore: Tarvik stopped without closing while \"/home/ana/plant.tarvik\" had "
            "unsaved changes. Restore the copy kept at 2026-12-15 10:42?";
        if (restore) {
            EXPECT_EQ(host.calls, (Calls{asked, "open window", "show study",
                                         "say: Restored the unsaved study, 0 points"}));
            EXPECT_EQ(panels.sheet().text({PanelField::Length, 1}), "150");
            EXPECT_EQ(document.title(), "*plant.tarvik - Fault Current at Panels");
            EXPECT_TRUE(RecoveryCopy(copyFolder).found());  // kept until saved or let go
        } else {
            EXPECT_EQ(host.calls, Calls{asked});
            EXPECT_FALSE(RecoveryCopy(copyFolder).found());
        }
    }
    // A copy that cannot be read is told and gone.
    fs::create_directories(copyFolder);
    { std::ofstream(copyFolder + "/recovery.tarvik") << "{"; }
    PanelsState panels;
    RecordingHost host;
    StudyDocument document(panels, host);
    document.recoverIn(copyFolder);
    document.offerRecovery();
    EXPECT_EQ(host.calls, Calls{"tell: The study kept when Tarvik last stopped cannot be read: "
                                "it is cut short."});
    EXPECT_FALSE(RecoveryCopy(copyFolder).found());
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
