// The in-memory window: serves the window operations without any toolkit, with the same
// nesting rules as the real window (a changed text runs the change handling inside the set,
// a focus move runs lose-focus then get-focus inside the move, message boxes are modal and
// here closed at once with OK). As the study's DocumentHost it logs the questions and answers
// them with the script's answer, and answers no file dialog: a script names its files.
#pragma once

#include <array>
#include <string>

#include "logic/layout.h"
#include "logic/typed_choice.h"
#include "logic/window_ops.h"
#include "ui/document_host.h"
#include "ui/scriptable_window.h"
#include "ui/study_document.h"
#include "ui/text_splice.h"
#include "ui/window_record.h"

namespace tarvik {

class MemoryWindow final : public WindowOps, public RecordedScriptableWindow, private DocumentHost {
  public:
    // Screen size in twips.
    MemoryWindow(int screenWidth, int screenHeight);

    // Connects the window logic; `start` then loads the window, shows it and gives the
    // focus to the first tab stop, `V`.
    void attach(MainForm& form);
    // Other events than the logic's (tests), with the state their ticks work on, if any.
    void attach(WindowEvents& events, const CalcState* state = nullptr) {
        record_.attach(events, state);
    }
    void start();

    // WindowOps
    std::string text(Ctl box) const override;
    void setText(Ctl box, std::string_view text) override;
    std::string caption(Ctl c) const override;
    void setCaption(Ctl c, std::string_view caption) override;
    void setFocus(Ctl c) override;
    void setSelection(Ctl box, int start, int length) override;
    void setEnabled(Ctl box, bool enabled) override { record_.setEnabled(box, enabled); }
    void setVisible(Ctl c, bool visible) override { record_.setVisible(c, visible); }
    void setTabStop(Ctl box, bool tabStop) override { record_.setTabStop(box, tabStop); }
    void setForeColor(Ctl label, Rgb color) override { record_.setColor(label, color); }
    bool timerEnabled(Ctl timer) const override { return record_.enabled(timer); }
    void setTimerEnabled(Ctl timer, bool enabled) override { record_.setEnabled(timer, enabled); }
    int width(Form f) const override { return record_.geometry(f).width; }
    int height(Form f) const override { return record_.geometry(f).height; }
    void setWidth(Form f, int twips) override { record_.setWidth(f, twips); }
    void setHeight(Form f, int twips) override { record_.setHeight(f, twips); }
    void move(Form f, int left, int top) override { record_.move(f, left, top); }
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    void messageBox(std::string_view text, Icon icon, std::string_view title) override;
    void beep() override;
    bool isSelected(Ctl option) const override;
    void showAbout() override;
    void closeAbout() override;
    void showPanels() override;
    void endProgram() override;

    // ScriptableWindow
    void userFocus(Ctl c) override;
    void userType(Ctl box, char32_t ch) override;
    void userPaste(Ctl box, std::string_view text) override;
    void userSelect(Ctl box, int start, int length) override;
    void userKeyDown(Ctl box, StepDirection arrow) override;
    void userClick(Ctl c) override;
    void userClickAboutBackground() override;
    void userSpin(Ctl spin, StepDirection half) override;
    void userMouse(std::optional<Ctl> c) override;
    void userTick() override;
    std::string textOf(Ctl box) const override { return text(box); }
    std::string captionOf(Ctl c) const override { return caption(c); }
    bool selectedOf(Ctl option) const override { return isSelected(option); }
    std::pair<int, int> selectionOf(Ctl box) const override;
    std::string windowCaption(Form f) const override;
    void userShortcut(MainShortcut shortcut) override;
    void userPanelsType(PanelCtl box, char32_t ch) override;
    void userPanelsKeyboardRests() override { typed_.end(); }
    void userPanelsPaste(PanelCtl box, std::string_view text) override;
    void userPanelsChoose(PanelCtl combo, std::size_t index) override;
    void userPanelsClick(PanelCtl button) override;
    std::string panelsTextOf(PanelCtl c) const override;
    bool panelsInvalidOf(PanelCtl box) const override;
    bool panelsEnabledOf(PanelCtl c) const override;
    bool panelsOpen() const override { return panels_.isOpen(); }
    int panelsPoints() const override { return panels_.sheet().points(); }
    std::vector<std::string> panelsItems(PanelCtl combo) const override {
        return panels_.sheet().items(combo);
    }
    PanelsGeometry panelsGeometry() const override { return panels_.geometry(); }
    std::string panelsSpoken() const override { return panels_.lastSaid(); }
    std::string clipboardText() const override { return clipboard_; }
    void userSaveStudy(const std::string& path) override;
    void userOpenStudy(const std::string& path) override;
    void userExport(const std::string& path) override;
    void answerNextQuestion(UnsavedAnswer answer) override { answer_ = answer; }
    std::string panelsTitle() const override { return document_.title(); }

    // The study as a document, to keep its recovery copy in a folder (a test's).
    StudyDocument& studyDocument() { return document_; }
    // Offers the recovery copy a run that stopped without closing left, as the program does
    // at its start: the question is recorded as a message box and answered `restore`.
    void offerRecovery(bool restore);

  private:
    const WindowRecord& windowRecord() const override { return record_; }
    WindowRecord& windowRecord() override { return record_; }

    struct Control {
        std::string text;  // text of a text box, caption of anything else
        int selStart = 0;
        int selLength = 0;
        bool selected = false;
    };

    Control& at(Ctl c) { return controls_[static_cast<std::size_t>(c)]; }
    const Control& at(Ctl c) const { return controls_[static_cast<std::size_t>(c)]; }
    // Replaces the selection of `box` with `insert` as typing or pasting does, then runs the
    // change handling when the text changed.
    void replaceSelection(Ctl box, std::string_view insert, Entry entry);
    // Selects `option` of the exclusive pair and runs its click handling, the focus first.
    void selectOption(Ctl option);
    // A file command with the panels window closed opens it first, from the transformer
    // layout.
    void openPanelsForStudy();

    // DocumentHost: a question is logged as a message box and answered with the script's
    // answer (else Discard; Cancel keeps a point and leaves a study another run has open
    // unopened, any other answer goes on), or the test's for a recovery copy; a problem is
    // logged as a warning. What is said stays readable as the last said. Before a file is
    // written over, the script's Save writes it (Replace, Overwrite) and its Cancel cancels; any
    // other answer, or none, takes what the box's Enter takes (Cancel; Save As), as on the real
    // window.
    UnsavedAnswer askUnsaved() override;
    bool askRestore(const std::string& question) override;
    bool askOpenAnyway(const std::string& question) override;
    void tell(const std::string& message) override;
    std::string chooseFile(FileDialog, const std::string&) override { return {}; }
    bool askReplace(const std::string& question) override;
    ChangedAnswer askChanged(const std::string& question) override;
    void openWindow() override { openPanelsForStudy(); }
    bool askToRemove(const std::string& question) override;
    bool askToExportUnnamed(const std::string& question) override;
    void showStudy() override { record_.keepTicking(); }
    void showTitle() override {}
    void announce(const std::string&) override {}
    // Logs `question` as a message box titled `caption` and takes the script's answer to it,
    // Discard when it gave none.
    UnsavedAnswer answerTo(const std::string& question, std::string_view caption = kPanelsCaption);

    WindowRecord record_;
    std::array<Control, kControlCount> controls_{};
    PanelsState panels_;
    StudyDocument document_{panels_, *this};
    TypedBurst typed_;  // keys typed into `typedInto_` since the keyboard last rested
    PanelCtl typedInto_{};
    std::string clipboard_;
    std::string printed_;  // the last dated record printed
    std::optional<UnsavedAnswer> answer_;
    bool restoreAnswer_ = false;  // the answer to the offer of a recovery copy
    int screenWidth_;
    int screenHeight_;
};

}  // namespace tarvik
