// The Qt binding of the window operations: the main window and the About window as real
// widgets, driven by the window logic through WindowOps and reporting every user event to it
// through WindowEvents. It decides nothing; the rules it shares with the in-memory window
// live in its WindowRecord. It keeps the nesting rules the logic relies on:
//
// - A text set from code runs the change handling inside the set, only when the text
//   changes; limits on length bind only what the user types or pastes.
// - A focus move from code runs lose-focus, then get-focus, inside the move. The record holds
//   the control that has the focus and the binding runs both handlers itself; of Qt's own
//   focus events only those the user causes (mouse, Tab, Backtab, shortcut, an assistive
//   tool's focus action) start the same path. Qt's focus follows the record where it can.
// - Every key typed into a control of the main window reaches the logic's key filter first,
//   which may swallow it; editing shortcuts and the keys that press a focused button do not.
// - A message box is modal and no other event handling starts while one is open: every
//   entry point from Qt goes through the record's guard, so a tick that falls due meanwhile
//   is dropped.
// - Once a tick has changed nothing (and no result waits to be said), the timers stop; the
//   next event of any kind starts them again before it is handled.
//
// Every route that presses a button or selects an option (mouse, keyboard, an assistive
// tool's action) runs the same click handling.
//
// Three names read alike: QtWindow (here) is the binding; MainWindow (ui/qt/main_window.h) is
// the Qt widget of the main window it owns; MainForm (logic/main_form.h) is the window logic
// it reports events to and takes window operations from.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "logic/layout.h"
#include "logic/window_ops.h"
#include "ui/qt/panels_binding.h"
#include "ui/window_record.h"

class QKeyEvent;
class QMessageBox;
class QPushButton;

namespace tarvik {

class AboutWindow;
class Announcer;
class MainForm;
class MainWindow;
class TextBox;

class QtWindow : public QObject, public WindowOps {
  public:
    // The screen size in twips that the window operations report; the real primary screen
    // when not given.
    explicit QtWindow(std::optional<ScreenTwips> screen = std::nullopt);
    ~QtWindow() override;

    // Connects the window logic (with the state its ticks work on, if any); `start` then loads
    // the window, shows it and gives the focus to the first tab stop, `V`.
    void attach(WindowEvents& events, const CalcState* state = nullptr);
    // The same, with the logic's state watched (a tick that changes it is no settled tick), and
    // the window of the fault current at the panels reading its figures.
    void attach(MainForm& form);
    void start();

    // The widget of a control, nullptr for a timer, a control never shown, or a closed About
    // window's control.
    QWidget* widget(Ctl c) const;
    QWidget* window(Form f) const;
    const WindowRecord& record() const { return record_; }
    // The window of the fault current at the panels, and the main window's button to it.
    PanelsBinding& panels() { return panels_; }
    const PanelsBinding& panels() const { return panels_; }
    QPushButton* panelsButton() const;
    // What the main window's shortcuts do: open that window, copy the inputs and results.
    void openPanels();
    void copyResults();
    // Opens the study in `path` in the window of the fault current at the panels (the
    // command line's file), once read, the unsaved changes of the one shown asked about.
    void openStudy(const std::string& path);
    // Offers back the study a run that did not end as the user chose left unsaved.
    void offerRecovery();
    // A file command with the panels window closed opens it first, from the transformer
    // layout as a user reaches it.
    void openPanelsForStudy();

    // WindowOps
    std::string text(Ctl box) const override;
    void setText(Ctl box, std::string_view text) override;
    std::string caption(Ctl c) const override;
    void setCaption(Ctl c, std::string_view caption) override;
    void setFocus(Ctl c) override;
    void setSelection(Ctl box, int start, int length) override;
    void setEnabled(Ctl box, bool enabled) override;
    void setVisible(Ctl c, bool visible) override;
    void setTabStop(Ctl box, bool tabStop) override;
    void setForeColor(Ctl label, Rgb color) override;
    bool timerEnabled(Ctl timer) const override { return record_.enabled(timer); }
    void setTimerEnabled(Ctl timer, bool enabled) override;
    int width(Form f) const override { return record_.geometry(f).width; }
    int height(Form f) const override { return record_.geometry(f).height; }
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
    void showPanels() override;
    void endProgram() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Where the driver of scripted sessions differs: time, the bell, modal boxes, the end.
    // The timers run by themselves once the window is shown.
    virtual void timerChanged(Ctl timer);
    virtual void ringBell();
    // Runs a modal box until the user closes it.
    virtual void runModal(QMessageBox& box);
    // Hides both windows and leaves the event loop.
    virtual void leave();

    // What follows each tick of the main window: the panels window reads it again, and a
    // settled study is kept as the recovery copy.
    void afterTick();

    WindowRecord& record() { return record_; }
    MainWindow& mainWindow() const { return *main_; }
    TextBox* textBox(Ctl box) const;
    // Replaces the selection of `box` with `insert` as pasting does, cut to the box's limit,
    // then runs the change handling when the text changed. Undo takes the paste back.
    void paste(Ctl box, const std::string& insert);
    // Selects `option` of the exclusive pair and runs its click handling, the focus first.
    void selectOption(Ctl option);

    // Off while the driver's own press gives Qt's focus to a control whose focus handling
    // already ran.
    bool translateFocus_ = true;

  private:
    static std::size_t Index(Ctl c) { return static_cast<std::size_t>(c); }

    std::optional<Ctl> controlOf(const QObject* o) const;
    void wireMainWindow();
    // The shortcuts that reach the window of the fault current at the panels, and what its
    // button tells a screen reader.
    void wirePanels();
    void applySize(Form f);
    void createAbout();
    void onUserFocusIn(Ctl c, Qt::FocusReason reason);
    void onTextEdited(Ctl box);
    void onOptionToggled(Ctl option, bool on);
    void onTimer(Ctl timer);
    // Tab (forward) or Shift+Tab from `from`: Qt's focus goes to the next tab stop that takes
    // keys, as a Tab gives it.
    void tabFrom(std::optional<Ctl> from, bool forward);
    // The key filter: true swallows the key.
    bool filterKey(Ctl c, QWidget* target, QKeyEvent* e);
    // Qt's focus moved off a control that the code disabled or hid: the record keeps it there,
    // so Qt's focus goes nowhere rather than to a control that holds it for nobody.
    void keepFocusOff(QWidget* leaving);
    // Enables or shows the widget of `c`; Qt's focus leaves it when it held it.
    void setReachable(Ctl c, bool on, void (QWidget::*apply)(bool));
    // Once neither window is open the program ends, whatever closed them.
    void leaveWhenNoWindowIsOpen();
    // A click on a button or option of the main window, its focus first, as a user's.
    void clickAsUser(Ctl c);

    // Whether a screen reader reads the new value of a stepped field by itself, with the
    // field's name and unit, so that the step says only the rest of its sentence.
    bool readsItself(const WindowRecord::SteppedValue& value) const;

    WindowRecord record_;
    std::optional<ScreenTwips> screen_;
    std::unique_ptr<MainWindow> main_;
    QPointer<AboutWindow> about_;
    std::array<QTimer*, 2> timers_{};                      // children, named after their controls
    std::array<std::string, kControlCount> captions_{};    // of controls without a widget
    std::array<std::string, kControlCount> shownTexts_{};  // last text each box reported
    PanelsBinding panels_;
    Announcer* announcer_ = nullptr;   // a child of the main window
    std::optional<Ctl> toggledAlone_;  // an option checked without a click (yet)
    bool started_ = false;             // the timers run once the window is shown
};

}  // namespace tarvik
