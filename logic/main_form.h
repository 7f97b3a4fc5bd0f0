// The main window's logic: receives every event of both windows and hands it to the handler
// that owns it. It holds the calculator state and reaches the window only through WindowOps.
//
// Three names read alike: MainForm (here, logic/, no toolkit) decides everything; MainWindow
// (ui/qt/main_window.h) is the Qt widget that holds the controls and decides nothing;
// QtWindow (ui/qt/qt_window.h) is the binding between them, which serves WindowOps with the
// widgets and reports the widgets' events to MainForm.
#pragma once

#include "core/calc_state.h"
#include "logic/main_figures.h"
#include "logic/window_ops.h"

namespace tarvik {

class MainForm final : public WindowEvents {
  public:
    explicit MainForm(WindowOps& ops) : ops_(ops) {}

    const CalcState& state() const { return state_; }
    // The phase and the transformer's figures, for the window of the fault current at the
    // panels.
    MainFigures figures() const;

    void load() override;
    bool keyPress(char32_t ch) override;
    void arrowKey(Ctl box, StepDirection direction) override;
    void change(Ctl box) override;
    void gotFocus(Ctl c) override;
    void lostFocus(Ctl c) override;
    void click(Ctl c) override;
    void spin(Ctl spin, StepDirection half) override;
    void mouseMove(std::optional<Ctl> c) override;
    void tick(Ctl timer) override;
    void aboutLoad() override;
    void aboutClick(std::optional<Ctl> c) override;
    void aboutUnload() override;

  private:
    void switchLayout();

    WindowOps& ops_;
    CalcState state_;
};

}  // namespace tarvik
