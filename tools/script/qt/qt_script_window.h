// The Qt window as the headless driver plays it: user events become real Qt key, mouse and
// focus events (QtTest) wherever a user could make them, everything is read back as a user
// would see it, time passes only when the script says `tick`, and each message box is
// recorded and closed at once with OK.
#pragma once

#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "ui/qt/qt_window.h"
#include "ui/scriptable_window.h"

namespace tarvik {

class QtScriptWindow final : public QtWindow, public RecordedScriptableWindow {
  public:
    explicit QtScriptWindow(std::optional<ScreenTwips> screen);

    // Connects the window logic and watches its state; a stand-in for the logic that only logs
    // the events needs no state.
    void attach(MainForm& form);
    using QtWindow::attach;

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
    void userPanelsKeyboardRests() override;
    void userPanelsPaste(PanelCtl box, std::string_view text) override;
    void userPanelsChoose(PanelCtl combo, std::size_t index) override;
    void userPanelsClick(PanelCtl button) override;
    std::string panelsTextOf(PanelCtl c) const override;
    bool panelsInvalidOf(PanelCtl box) const override;
    bool panelsEnabledOf(PanelCtl c) const override;
    bool panelsOpen() const override { return panels().state().isOpen(); }
    int panelsPoints() const override { return panels().state().sheet().points(); }
    std::vector<std::string> panelsItems(PanelCtl combo) const override {
        return panels().state().sheet().items(combo);
    }
    PanelsGeometry panelsGeometry() const override { return panels().state().geometry(); }
    std::string panelsSpoken() const override { return panels().state().lastSaid(); }
    std::string clipboardText() const override;
    void userSaveStudy(const std::string& path) override;
    void userOpenStudy(const std::string& path) override;
    void userExport(const std::string& path) override;
    void answerNextQuestion(UnsavedAnswer answer) override { answer_ = answer; }
    std::string panelsTitle() const override;

  protected:
    // Time passes only on `tick`; the bell is only counted; a box is recorded and closed with
    // OK; the end of the program leaves the driver running to print its summary.
    void timerChanged(Ctl) override {}
    void ringBell() override { countBeep(); }
    void runModal(QMessageBox& box) override;
    void leave() override {}

  private:
    const WindowRecord& windowRecord() const override { return record(); }
    WindowRecord& windowRecord() override { return record(); }

    // Up to `count` points of the own area of `w` (not over a control inside it), in its
    // coordinates.
    static std::vector<QPoint> OwnAreaPoints(const QWidget* w, std::size_t count);

    QPoint lastPointer_{-1, -1};  // global place of the last pointer move played
    std::string printed_;         // the last dated record printed: no print dialog in a script
    std::optional<UnsavedAnswer> answer_;  // for the next question; Discard when none
};

}  // namespace tarvik
