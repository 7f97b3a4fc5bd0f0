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

class QtScriptWindow final : public QtWindow, public ScriptableWindow {
  public:
    explicit QtScriptWindow(std::optional<ScreenTwips> screen) : QtWindow(screen) {}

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
    Rgb colorOf(Ctl label) const override { return record().color(label); }
    bool enabledOf(Ctl c) const override { return record().enabled(c); }
    bool visibleOf(Ctl spin) const override { return record().visible(spin); }
    bool tabStopOf(Ctl box) const override { return record().tabStop(box); }
    bool selectedOf(Ctl option) const override { return isSelected(option); }
    std::pair<int, int> selectionOf(Ctl box) const override;
    int leftOf(Form f) const override { return record().geometry(f).left; }
    int topOf(Form f) const override { return record().geometry(f).top; }
    int widthOf(Form f) const override { return width(f); }
    int heightOf(Form f) const override { return height(f); }
    std::string windowCaption(Form f) const override;
    std::optional<Ctl> focusHolder() const override { return record().focus(); }
    int beepCount() const override { return record().beeps(); }
    bool aboutOpen() const override { return record().aboutOpen(); }
    bool ended() const override { return record().ended(); }
    const CalcState& state() const override { return record().state(); }
    std::vector<ShownMessage> takeMessages() override;

  protected:
    // Time passes only on `tick`; the bell is only counted; a box is recorded and closed with
    // OK; the end of the program leaves the driver running to print its summary.
    void timerChanged(Ctl) override {}
    void ringBell() override {}
    void runModal(QMessageBox& box) override;
    void leave() override {}

  private:
    // Up to `count` points of the own area of `w` (not over a control inside it), in its
    // coordinates.
    static std::vector<QPoint> OwnAreaPoints(const QWidget* w, std::size_t count);

    QPoint lastPointer_{-1, -1};  // global place of the last pointer move played
};

}  // namespace tarvik
