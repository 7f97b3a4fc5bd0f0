// The recovery copies on the in-memory window, as the program keeps and offers them: written
// once the study's change has settled, left behind by a run torn down without closing, offered
// at the next start and, restored, the study back in both windows and marked changed;
// discarded, gone. Runs sharing one state folder each keep a copy of their own under a lock
// they hold while they live: a run ending as the user chose, or discarding at its start, leaves
// the other runs' copies, and a start offers only the copies of runs that have ended (killed
// here for real, in a child process, so that the kernel lets go of the lock).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "logic/main_form.h"
#include "ui/memory_window.h"
#include "ui/running_window.h"
#include "ui/settle_rule.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Running = RunningWindow<MemoryWindow>;
constexpr int kScreenWidth = 28800, kScreenHeight = 16200;

void Settle(MemoryWindow& w) {
    for (int i = 0; i <= kSettleTicks; ++i) w.userTick();
}

class RecoveryOnMemoryWindow : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tarvik-recovery-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string folder() const { return (folder_ / "state").string(); }
    // The names of the recovery copies, or of their locks, in the state folder, sorted.
    std::vector<std::string> named(std::string_view ending) const {
        std::vector<std::string> names;
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(folder(), none))
            if (const std::string name = entry.path().filename().string();
                name.starts_with("recovery") && name.ends_with(ending))
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> copies() const { return named(".tarvik"); }
    bool copyKept() const { return !copies().empty(); }
    // A study file of the test's own.
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    // A run started with the state folder, offered nothing yet.
    static void Start(Running& run, const std::string& state) {
        run.window().studyDocument().recoverIn(state);
    }
    // Fills in a study (its first point named `name`) and, with `saveAs`, saves it there first,
    // then changes it again and lets the change settle: its run now keeps a copy.
    static void ChangeStudy(MemoryWindow& w, const std::string& name, const std::string& saveAs) {
        w.userClick(Ctl::Trbutton);
        w.userClick(Ctl::SPh);
        w.userPaste(Ctl::V2, "240");
        w.userPaste(Ctl::W, "300000");
        w.userShortcut(MainShortcut::OpenPanels);
        w.userPanelsPaste({PanelField::Name, 1}, name);
        if (!saveAs.empty()) w.userSaveStudy(saveAs);
        w.userPanelsPaste({PanelField::Length, 1}, "150");
        Settle(w);
    }

    // A run that fills in a study and stops without closing: its window is torn down with the
    // program still running.
    void runThatStops() {
        Running run(kScreenWidth, kScreenHeight);
        MemoryWindow& w = run.window();
        Start(run, folder());
        w.userClick(Ctl::Trbutton);
        w.userClick(Ctl::SPh);
        w.userPaste(Ctl::V2, "240");
        w.userPaste(Ctl::W, "300000");
        w.userShortcut(MainShortcut::OpenPanels);
        w.userPanelsPaste({PanelField::Name, 1}, "Service");
        w.userPanelsPaste({PanelField::Length, 1}, "150");
        EXPECT_FALSE(copyKept());  // not before the change has settled
        Settle(w);
        EXPECT_TRUE(copyKept());
    }

    // A run in a process of its own that changes its study, saved to `saveAs`, and is killed
    // once its copy is kept: nothing of it ends but the process.
    void killedRun(const std::string& name, const std::string& saveAs) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Running run(kScreenWidth, kScreenHeight);
            Start(run, folder());
            ChangeStudy(run.window(), name, saveAs);
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);  // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    // The questions the window was asked so far (message boxes with the question icon).
    static std::vector<std::string> Asked(MemoryWindow& w) {
        std::vector<std::string> asked;
        for (const ShownMessage& m : w.takeMessages())
            if (m.icon == Icon::Question) asked.push_back(m.text);
        return asked;
    }

  private:
    fs::path folder_;
};

TEST_F(RecoveryOnMemoryWindow, RestoredIntoThePanelsWindowAndMarkedChanged) {
    runThatStops();
    Running next(kScreenWidth, kScreenHeight);
    MemoryWindow& w = next.window();
    Start(next, folder());
    w.offerRecovery(true);
    const std::vector<ShownMessage> asked = w.takeMessages();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].icon, Icon::Question);
    EXPECT_NE(asked[0].text.find("Restore the copy kept at "), std::string::npos) << asked[0].text;
    EXPECT_TRUE(w.panelsOpen());
    EXPECT_EQ(w.panelsTextOf({PanelField::Name, 1}), "Service");
    EXPECT_EQ(w.panelsTextOf({PanelField::Length, 1}), "150");
    // The study's own source comes back; the main window is left as it is.
    EXPECT_EQ(w.panelsTextOf({PanelField::SrcSecondary, 0}), "240");
    EXPECT_EQ(w.panelsTextOf({PanelField::SrcPhase, 0}), "1-phase");
    EXPECT_EQ(w.textOf(Ctl::V2), "208");
    EXPECT_FALSE(w.selectedOf(Ctl::SPh));
    EXPECT_EQ(w.panelsTitle(), "*Fault Current at Panels");
    EXPECT_EQ(w.panelsSpoken(), "Restored the unsaved study, 1 point, not saved to any file yet");

    // Ending it with Discard leaves no copy to offer again, nor any lock.
    w.answerNextQuestion(UnsavedAnswer::Discard);
    w.userClick(Ctl::Command3D1);
    EXPECT_TRUE(w.ended());
    EXPECT_FALSE(copyKept());
}

TEST_F(RecoveryOnMemoryWindow, DiscardedAtTheOfferIsGone) {
    runThatStops();
    Running next(kScreenWidth, kScreenHeight);
    MemoryWindow& w = next.window();
    Start(next, folder());
    w.offerRecovery(false);
    EXPECT_FALSE(w.panelsOpen());
    EXPECT_FALSE(copyKept());
    EXPECT_EQ(w.panelsTextOf({PanelField::Length, 1}), "");
}

// A run killed earlier left a copy. Run A changes its study; run B, started while A runs, is
// offered the killed run's copy and not A's, discards it, keeps a copy of its own and ends by
// Exit with Discard: A's copy stays. A is then torn down as a kill leaves it: the next start
// offers A's copy alone, named by its file, and its Discard leaves no copy and no lock.
TEST_F(RecoveryOnMemoryWindow, ARunEndingOrDiscardingLeavesAnotherRunsCopy) {
    const std::string aFile = file("a.tarvik");
    killedRun("Killed earlier", "");
    {
        Running a(kScreenWidth, kScreenHeight);
        Start(a, folder());
        ChangeStudy(a.window(), "A", aFile);
        std::vector<std::string> kept = copies();
        ASSERT_EQ(kept.size(), 2U);

        {
            Running b(kScreenWidth, kScreenHeight);
            Start(b, folder());
            b.window().offerRecovery(false);
            const std::vector<std::string> asked = Asked(b.window());
            ASSERT_EQ(asked.size(), 1U);
            EXPECT_NE(asked[0].find("a study not yet saved"), std::string::npos) << asked[0];
            EXPECT_EQ(copies().size(), 1U);  // A's
            ChangeStudy(b.window(), "B", "");
            EXPECT_EQ(copies().size(), 2U);
            b.window().answerNextQuestion(UnsavedAnswer::Discard);
            b.window().userClick(Ctl::Command3D1);
            ASSERT_TRUE(b.window().ended());
        }
        kept = copies();
        ASSERT_EQ(kept.size(), 1U);  // A's, whole
    }
    Running c(kScreenWidth, kScreenHeight);
    Start(c, folder());
    c.window().offerRecovery(false);
    const std::vector<std::string> asked = Asked(c.window());
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_NE(asked[0].find("\"" + aFile + "\" had unsaved changes"), std::string::npos)
        << asked[0];
    EXPECT_EQ(copies(), std::vector<std::string>{});
    EXPECT_EQ(named(".lock"), std::vector<std::string>{});
}

// A power cut: two runs killed with changes each leave a copy. The next start offers them newest
// first; restored, the first becomes that run's own copy and the other is left for a later
// start, which is offered that one alone (not the copy of the run still going).
TEST_F(RecoveryOnMemoryWindow, TwoKilledRunsLeaveTwoCopiesEachOfferedOnce) {
    killedRun("North", file("north.tarvik"));
    killedRun("South", file("south.tarvik"));
    ASSERT_EQ(copies().size(), 2U);
    Running c(kScreenWidth, kScreenHeight);
    Start(c, folder());
    c.window().offerRecovery(true);
    const std::vector<std::string> first = Asked(c.window());
    ASSERT_EQ(first.size(), 1U);
    const std::string restored = c.window().panelsTextOf({PanelField::Name, 1});
    ASSERT_TRUE(restored == "North" || restored == "South") << restored;
    const std::string other = restored == "North" ? "south" : "north";
    EXPECT_EQ(c.window().panelsSpoken(),
              "Restored the unsaved study, 1 point, to be saved to " +
                  file((restored == "North" ? "north" : "south") + std::string(".tarvik")));
    EXPECT_EQ(copies().size(), 2U);

    Running d(kScreenWidth, kScreenHeight);
    Start(d, folder());
    d.window().offerRecovery(false);
    const std::vector<std::string> second = Asked(d.window());
    ASSERT_EQ(second.size(), 1U);
    EXPECT_NE(second[0].find(file(other + ".tarvik")), std::string::npos) << second[0];
    EXPECT_EQ(copies().size(), 1U);  // the restored study's, C's own now
    EXPECT_EQ(named(".lock").size(), 1U);
}

}  // namespace
}  // namespace tarvik
