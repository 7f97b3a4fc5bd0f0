// The in-memory window: serves the window operations without any toolkit, with the same
// nesting rules as the real window (a changed text runs the change handling inside the set,
// a focus move runs lose-focus then get-focus inside the move, message boxes are modal and
// here closed at once with OK).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "logic/layout.h"
#include "logic/window_ops.h"
#include "ui/scriptable_window.h"

namespace tarvik {

class MemoryWindow final : public WindowOps, public ScriptableWindow {
  public:
    // Screen size in twips.
    MemoryWindow(int screenWidth, int screenHeight);

    // Connects the window logic; `start` then loads the window, shows it and gives the
    // focus to the first tab stop, `V`.
    void attach(WindowEvents& events, const CalcState& state);
    void start();

    // WindowOps
    std::string text(Ctl box) const override;
    void setText(Ctl box, std::string_view text) override;
    std::string caption(Ctl c) const override;
    void setCaption(Ctl c, std::string_view caption) override;
    void setFocus(Ctl c) override;
    void setSelection(Ctl box, int start, int length) override;
    void setEnabled(Ctl box, bool enabled) override;
    void setVisible(Ctl spin, bool visible) override;
    void setTabStop(Ctl box, bool tabStop) override;
    void setForeColor(Ctl label, Rgb color) override;
    bool timerEnabled(Ctl timer) const override;
    void setTimerEnabled(Ctl timer, bool enabled) override;
    int width(Form f) const override { return geometry(f).width; }
    int height(Form f) const override { return geometry(f).height; }
    void setWidth(Form f, int twips) override { geometry(f).width = twips; }
    void setHeight(Form f, int twips) override { geometry(f).height = twips; }
    void move(Form f, int left, int top) override;
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    void messageBox(std::string_view text, Icon icon, std::string_view title) override;
    void beep() override { ++beeps_; }
    bool isSelected(Ctl option) const override;
    void showAbout() override;
    void closeAbout() override;
    void endProgram() override { ended_ = true; }

    // ScriptableWindow
    void userFocus(Ctl c) override;
    void userType(Ctl box, char32_t ch) override;
    void userPaste(Ctl box, std::string_view text) override;
    void userSelect(Ctl box, int start, int length) override;
    void userKeyDown(Ctl box, int keyCode) override;
    void userClick(Ctl c) override;
    void userClickAboutBackground() override;
    void userSpin(Ctl spin, bool up) override;
    void userMouse(std::optional<Ctl> c) override;
    void userTick() override;
    std::string textOf(Ctl box) const override { return text(box); }
    std::string captionOf(Ctl c) const override { return caption(c); }
    Rgb colorOf(Ctl label) const override { return at(label).color; }
    bool enabledOf(Ctl c) const override { return at(c).enabled; }
    bool visibleOf(Ctl spin) const override { return at(spin).visible; }
    bool tabStopOf(Ctl box) const override { return at(box).tabStop; }
    bool selectedOf(Ctl option) const override { return isSelected(option); }
    std::pair<int, int> selectionOf(Ctl box) const override;
    int leftOf(Form f) const override { return geometry(f).left; }
    int topOf(Form f) const override { return geometry(f).top; }
    int widthOf(Form f) const override { return width(f); }
    int heightOf(Form f) const override { return height(f); }
    std::string windowCaption(Form f) const override;
    std::optional<Ctl> focusHolder() const override { return focus_; }
    int beepCount() const override { return beeps_; }
    bool aboutOpen() const override { return aboutOpen_; }
    bool ended() const override { return ended_; }
    const CalcState& state() const override { return *state_; }
    std::vector<ShownMessage> takeMessages() override;

  private:
    struct Control {
        std::string text;  // text of a text box, caption of anything else
        int selStart = 0;
        int selLength = 0;
        Rgb color = kBlack;
        bool enabled = true;
        bool visible = true;
        bool tabStop = true;
        bool selected = false;
    };
    struct Geometry {
        int left = 0, top = 0, width = 0, height = 0;
    };

    Control& at(Ctl c) { return controls_[static_cast<std::size_t>(c)]; }
    const Control& at(Ctl c) const { return controls_[static_cast<std::size_t>(c)]; }
    Geometry& geometry(Form f) { return f == Form::Tarvik ? main_ : about_; }
    const Geometry& geometry(Form f) const { return f == Form::Tarvik ? main_ : about_; }
    // A control the user can reach: its window is open, it is enabled and shown.
    bool reachable(Ctl c) const;
    // Replaces the selection of `box` with `insert` as typing or pasting does, then runs the
    // change handling when the text changed.
    void replaceSelection(Ctl box, std::string_view insert, bool cutToLimit);

    std::array<Control, kControlCount> controls_{};
    Geometry main_{};
    Geometry about_{};
    int screenWidth_;
    int screenHeight_;
    std::optional<Ctl> focus_;
    int beeps_ = 0;
    bool aboutOpen_ = false;
    bool aboutClosing_ = false;
    bool ended_ = false;
    std::vector<ShownMessage> messages_;
    WindowEvents* events_ = nullptr;
    const CalcState* state_ = nullptr;
};

}  // namespace tarvik
