// What both bindings keep the same way for the window of the fault current at the panels:
// whether it is open and where (centred on the screen when it opens, in twips), the sheet
// that holds its inputs and results, the main window it reads, and when a screen reader is
// told the results (once the window settles after an input).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "logic/layout.h"
#include "logic/main_figures.h"
#include "logic/panels_sheet.h"

namespace tarvik {

struct PanelsGeometry {
    int left = 0, top = 0, width = kPanelsWidth, height = kPanelsHeight;
};

// Whether the main window's button that opens this window lies wholly inside a main window of
// `width` by `height` twips (the transformer layout): elsewhere no pointer can reach it.
constexpr bool PanelsButtonInside(int width, int height) {
    return kPanelsButton.left + kPanelsButton.width <= width &&
           kPanelsButton.top + kPanelsButton.height <= height;
}

// Tab or Shift+Tab from `from` in the main window, where the walk of the other stops gives
// `next`: true when the button to this window comes first, its stop being after every other
// (going forward, the walk would wrap round the end; going back, it starts from the end).
// False without a `from`: Tab from nowhere, or from the button itself, walks the other stops.
bool TabReachesPanelsButton(std::optional<Ctl> from, std::optional<Ctl> next, bool forward);

static_assert(!PanelsButtonInside(kCompactSize.width, kCompactSize.height));
static_assert(PanelsButtonInside(kTransformerSize.width, kTransformerSize.height));

class PanelsState {
  public:
    // Where the window reads the main window's figures.
    void readFrom(std::function<MainFigures()> figures) { figures_ = std::move(figures); }

    // Opens the window centred on a screen of the given twips and reads the main window;
    // false when it was open already (it only comes to the front).
    bool open(int screenWidth, int screenHeight);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    const PanelsGeometry& geometry() const { return geometry_; }

    // Reads the main window again (after each of its ticks); true when the results may have
    // changed. Nothing is read while the window is closed.
    bool refresh();

    // What the window shows in `c`: a box's text, a combo box's chosen item, a caption.
    std::string shownText(PanelCtl c) const;

    PanelsSheet& sheet() { return sheet_; }
    const PanelsSheet& sheet() const { return sheet_; }

    // An input of the user's is about to change the sheet: what it showed before is kept
    // until the window settles, and `settled` then tells what changed ("" for nothing).
    void inputComing();
    std::string settled();

    // The record of the calculation dated today.
    std::string record() const { return sheet_.record(TodayIso()); }
    // Today's local date, YYYY-MM-DD.
    static std::string TodayIso();

  private:
    PanelsSheet sheet_;
    std::function<MainFigures()> figures_;
    PanelsGeometry geometry_;
    PanelsReadout before_;
    bool pending_ = false;
    bool open_ = false;
};

}  // namespace tarvik
