// The Qt binding of the window operations: the main window and the About window as real
// widgets, driven by the window logic through WindowOps and reporting every user event to it
// through WindowEvents. It decides nothing; it keeps the nesting rules the logic relies on:
//
// - A text set from code runs the change handling inside the set, only when the text
//   changes; limits on length bind only what the user types or pastes.
// - A focus move from code runs lose-focus, then get-focus, inside the move. The binding keeps
//   its own record of the control that holds the focus and runs both handlers itself; of
//   Qt's own focus events only those the user causes (mouse, Tab, Backtab, shortcut) start
//   the same path. Qt's focus follows the record where it can.
// - Every key typed into a control of the main window reaches the logic's key filter first,
//   which may swallow it.
// - A message box is modal and no other event handling starts while one is open: every
//   entry point from Qt goes through one guard, so a tick that falls due meanwhile is dropped.
//
// It also serves the headless driver (ScriptableWindow): user events are played as real Qt
// events through a UserInput, and everything is read back as a user would see it. In script
// mode the timers never fire by themselves and each message box closes at once with OK.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/layout.h"
#include "logic/window_ops.h"
#include "ui/script_session.h"
#include "ui/scriptable_window.h"

class QKeyEvent;

namespace tarvik {

class AboutWindow;
class MainWindow;
class TextBox;
class UserInput;

class QtWindow final : public QObject, public WindowOps, public ScriptableWindow {
  public:
    struct Options {
        // Script mode: no timer fires by itself, message boxes close at once with OK and
        // are recorded, and user events come from `input`.
        UserInput* input = nullptr;
        // The screen size in twips that the window operations report; the real primary
        // screen when not given.
        std::optional<ScreenTwips> screen;
    };

    QtWindow();
    explicit QtWindow(Options options);
    ~QtWindow() override;

    // Connects the window logic; `start` then loads the window, shows it and gives the
    // focus to the first tab stop, `V`.
    void attach(WindowEvents& events, const CalcState& state);
    void start();

    MainWindow& mainWindow() const { return *main_; }
    // The widget of a control, nullptr for a timer or a closed About window's control.
    QWidget* widget(Ctl c) const;
    QWidget* window(Form f) const;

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
    void setWidth(Form f, int twips) override;
    void setHeight(Form f, int twips) override;
    void move(Form f, int left, int top) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void messageBox(std::string_view text, Icon icon, std::string_view title) override;
    void beep() override;
    bool isSelected(Ctl option) const override;
    void showAbout() override;
    void closeAbout() override;
    void endProgram() override;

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
    Rgb colorOf(Ctl label) const override { return colors_[Index(label)]; }
    bool enabledOf(Ctl c) const override;
    bool visibleOf(Ctl spin) const override;
    bool tabStopOf(Ctl box) const override;
    bool selectedOf(Ctl option) const override { return isSelected(option); }
    std::pair<int, int> selectionOf(Ctl box) const override;
    int leftOf(Form f) const override { return geometry(f).left; }
    int topOf(Form f) const override { return geometry(f).top; }
    int widthOf(Form f) const override { return width(f); }
    int heightOf(Form f) const override { return height(f); }
    std::string windowCaption(Form f) const override;
    std::optional<Ctl> focusHolder() const override { return focus_; }
    int beepCount() const override { return beeps_; }
    bool aboutOpen() const override;
    bool ended() const override { return ended_; }
    const CalcState& state() const override { return *state_; }
    std::vector<ShownMessage> takeMessages() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Geometry {
        int left = 0, top = 0, width = 0, height = 0;
    };
    static std::size_t Index(Ctl c) { return static_cast<std::size_t>(c); }

    Geometry& geometry(Form f) { return f == Form::Tarvik ? mainGeometry_ : aboutGeometry_; }
    const Geometry& geometry(Form f) const {
        return f == Form::Tarvik ? mainGeometry_ : aboutGeometry_;
    }
    TextBox* textBox(Ctl box) const;
    std::optional<Ctl> controlOf(const QObject* o) const;
    void wireMainWindow();
    void applySize(Form f);
    void createAbout();
    // Runs one event's handling when no other handling is running and the program has not
    // ended; an event that arrives meanwhile (from the nested loop of a message box) is
    // dropped. False when dropped.
    template <class F>
    bool dispatch(F&& handle) {
        if (ended_ || events_ == nullptr || depth_ > 0) return false;
        ++depth_;
        handle();
        --depth_;
        return true;
    }
    void onUserFocusIn(Ctl c, Qt::FocusReason reason);
    void onTextEdited(Ctl box);
    void onTimer(Ctl timer);
    // The key filter: true swallows the key.
    bool filterKey(Ctl c, QWidget* target, QKeyEvent* e);
    // Replaces the selection of `box` with `insert` as pasting does, cut to the box's limit,
    // then runs the change handling when the text changed.
    void paste(Ctl box, const std::string& insert);
    // Qt's focus moved off a control that the code disabled or hid: the record keeps it there,
    // so Qt's focus goes nowhere rather than to a control that holds it for nobody.
    void keepFocusOff(QWidget* leaving);
    bool reachable(Ctl c) const;
    // Up to `count` points of the own area of `w` (not over a control inside it), in its
    // coordinates.
    static std::vector<QPoint> OwnAreaPoints(const QWidget* w, std::size_t count);

    Options options_;
    std::unique_ptr<MainWindow> main_;
    QPointer<AboutWindow> about_;
    bool aboutClosing_ = false;
    std::array<QTimer*, 2> timers_{};  // children, named after their controls
    std::array<bool, kControlCount> timerEnabled_{};
    std::array<Rgb, kControlCount> colors_{};
    std::array<std::string, kControlCount> captions_{};    // captions of closed About controls
    std::array<std::string, kControlCount> shownTexts_{};  // last text each box reported
    Geometry mainGeometry_{};
    Geometry aboutGeometry_{};
    std::optional<Ctl> focus_;
    QPoint lastPointer_{-1, -1};  // global place of the last pointer move played
    bool translateFocus_ = true;
    bool started_ = false;  // the timers run once the window is shown
    int depth_ = 0;
    int beeps_ = 0;
    bool ended_ = false;
    std::vector<ShownMessage> messages_;
    WindowEvents* events_ = nullptr;
    const CalcState* state_ = nullptr;
};

}  // namespace tarvik
