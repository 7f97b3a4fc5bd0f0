// The About window: the program's name, version and maker, built from the About rows of the
// layout table. Clicks on its background and on each of its controls are reported; closing
// it by the system (its close box) is reported too.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "logic/layout.h"

namespace tarvik {

class AboutWindow final : public QWidget {
    Q_OBJECT

  public:
    AboutWindow();

    // nullopt: the window background.
    std::function<void(std::optional<Ctl>)> onClick;
    std::function<void()> onSystemClose;

    QWidget* control(Ctl c) const { return controls_[static_cast<std::size_t>(c)]; }
    // Sizes the window for an outer size in twips, never smaller than what it holds.
    void setOuterSize(int width, int height);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Escape closes the window as its OK button does; Return presses the focused button.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::array<QWidget*, kControlCount> controls_{};
};

}  // namespace tarvik
