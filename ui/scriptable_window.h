// What the headless driver needs of a window binding: user events played as a person would
// make them, and read-back of everything a person could see. Served by the in-memory window
// and by the Qt window alike, so that one script gives the same results on both.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/calc_state.h"
#include "logic/panels_layout.h"
#include "logic/window_ops.h"
#include "ui/document_host.h"
#include "ui/panels_state.h"
#include "ui/window_record.h"

namespace tarvik {

class MainForm;

// The main window's keyboard shortcuts: open the window of the fault current at the panels,
// copy the inputs and results as one line.
enum class MainShortcut : std::uint8_t { OpenPanels, CopyResults };

// A message box as the driver saw it, before it closed it with OK.
struct ShownMessage {
    std::string text;
    std::string title;
    Icon icon;
};

class ScriptableWindow {
  public:
    virtual ~ScriptableWindow() = default;

    // User events. Each runs the handlers it triggers to completion before it returns;
    // every message box shown meanwhile is closed with OK and recorded.
    virtual void userFocus(Ctl c) = 0;
    virtual void userType(Ctl box, char32_t ch) = 0;
    virtual void userPaste(Ctl box, std::string_view text) = 0;
    virtual void userSelect(Ctl box, int start, int length) = 0;
    virtual void userKeyDown(Ctl box, StepDirection arrow) = 0;  // the Up or Down key
    virtual void userClick(Ctl c) = 0;
    virtual void userClickAboutBackground() = 0;
    virtual void userSpin(Ctl spin, StepDirection half) = 0;
    virtual void userMouse(std::optional<Ctl> c) = 0;  // nullopt: the main window background
    virtual void userTick() = 0;

    // What the window shows.
    virtual std::string textOf(Ctl box) const = 0;
    virtual std::string captionOf(Ctl c) const = 0;
    virtual Rgb colorOf(Ctl label) const = 0;
    virtual bool enabledOf(Ctl c) const = 0;  // text boxes and timers
    virtual bool visibleOf(Ctl spin) const = 0;
    virtual bool tabStopOf(Ctl box) const = 0;
    virtual bool selectedOf(Ctl option) const = 0;
    // Selection (start, length) of the box that holds the focus; (0, 0) for any other.
    virtual std::pair<int, int> selectionOf(Ctl box) const = 0;
    virtual int leftOf(Form f) const = 0;
    virtual int topOf(Form f) const = 0;
    virtual int widthOf(Form f) const = 0;
    virtual int heightOf(Form f) const = 0;
    virtual std::string windowCaption(Form f) const = 0;
    virtual std::optional<Ctl> focusHolder() const = 0;
    virtual int beepCount() const = 0;
    virtual bool aboutOpen() const = 0;
    virtual bool ended() const = 0;
    virtual const CalcState& state() const = 0;
    // The last tick changed nothing and no event came since: a tick now changes nothing
    // either, and the real window's timers sleep.
    virtual bool settled() const = 0;
    // The last sentence said to a screen reader; empty before any.
    virtual std::string spoken() const = 0;

    // Message boxes shown since the last call, oldest first.
    virtual std::vector<ShownMessage> takeMessages() = 0;

    // The window of the fault current at the panels, the main window's shortcuts, and the
    // clipboard. The shortcut opens the window from either layout; the main window's button
    // to it is a control like any other, hidden by the layout that leaves it outside.
    virtual void userShortcut(MainShortcut shortcut) = 0;
    // Typing goes on at the end of the box's text (a backspace takes its last character);
    // a paste replaces the whole text. Typed into a closed combo box, the characters choose an
    // item by what they spell together (logic/typed_choice.h) until the keyboard rests longer
    // than the keyboard input interval; the next key then starts a new burst.
    virtual void userPanelsType(PanelCtl box, char32_t ch) = 0;
    virtual void userPanelsPaste(PanelCtl box, std::string_view text) = 0;
    virtual void userPanelsKeyboardRests() = 0;
    virtual void userPanelsChoose(PanelCtl combo, std::size_t index) = 0;
    virtual void userPanelsClick(PanelCtl button) = 0;
    // The text of a box, the caption of a label or button, the chosen item of a combo box.
    virtual std::string panelsTextOf(PanelCtl c) const = 0;
    // The box is marked as holding a value that cannot be used.
    virtual bool panelsInvalidOf(PanelCtl box) const = 0;
    // Whether the control takes input: what the binding shows of PanelsSheet::offered.
    virtual bool panelsEnabledOf(PanelCtl c) const = 0;
    virtual bool panelsOpen() const = 0;
    // How many points the study has, and the items a combo box lists now (a feeder's: the
    // points above it).
    virtual int panelsPoints() const = 0;
    virtual std::vector<std::string> panelsItems(PanelCtl combo) const = 0;
    virtual PanelsGeometry panelsGeometry() const = 0;
    // The last sentence said to a screen reader for that window; empty before any.
    virtual std::string panelsSpoken() const = 0;
    virtual std::string clipboardText() const = 0;

    // The panels window's file commands with the file already chosen, as its Save As, Open
    // and Export dialogs would give it (the window opens first when it is closed). A file that
    // cannot be written or read is told in a message box, and the study stays as it was.
    virtual void userSaveStudy(const std::string& path) = 0;
    virtual void userOpenStudy(const std::string& path) = 0;
    virtual void userExport(const std::string& path) = 0;
    // The answer to the next question about unsaved changes; without one it is Discard, so a
    // script that ends the program ends it.
    virtual void answerNextQuestion(UnsavedAnswer answer) = 0;
    // The panels window's title: the study's file and a star while it has unsaved changes.
    virtual std::string panelsTitle() const = 0;
};

// The reads that every binding answers from its WindowRecord, written once, and what only
// the driver keeps: the beeps, the message boxes and the logic's state.
class RecordedScriptableWindow : public ScriptableWindow {
  public:
    Rgb colorOf(Ctl label) const override { return windowRecord().color(label); }
    bool enabledOf(Ctl c) const override { return windowRecord().enabled(c); }
    bool visibleOf(Ctl spin) const override { return windowRecord().visible(spin); }
    bool tabStopOf(Ctl box) const override { return windowRecord().tabStop(box); }
    int leftOf(Form f) const override { return windowRecord().geometry(f).left; }
    int topOf(Form f) const override { return windowRecord().geometry(f).top; }
    int widthOf(Form f) const override { return windowRecord().geometry(f).width; }
    int heightOf(Form f) const override { return windowRecord().geometry(f).height; }
    std::optional<Ctl> focusHolder() const override { return windowRecord().focus(); }
    int beepCount() const override { return beeps_; }
    bool aboutOpen() const override { return windowRecord().aboutOpen(); }
    bool ended() const override { return windowRecord().ended(); }
    bool settled() const override { return windowRecord().settled(); }
    std::string spoken() const override { return windowRecord().lastSaid(); }
    const CalcState& state() const override { return *state_; }
    std::vector<ShownMessage> takeMessages() override {
        std::vector<ShownMessage> out;
        out.swap(messages_);
        return out;
    }

  protected:
    virtual const WindowRecord& windowRecord() const = 0;
    virtual WindowRecord& windowRecord() = 0;

    // The state read by `state()`: that of the logic the window is attached to.
    void watchState(const CalcState& state) { state_ = &state; }
    void countBeep() { ++beeps_; }
    void logMessage(ShownMessage m) { messages_.push_back(std::move(m)); }

  private:
    const CalcState* state_ = nullptr;
    int beeps_ = 0;
    std::vector<ShownMessage> messages_;
};

}  // namespace tarvik
