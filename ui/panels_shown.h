// Which controls of the panels window show, and where the keyboard goes next among them: the
// source's fields of its kind only (a transformer's or the service's, which share places), a
// point's controls for the points the study has, a transformer point's third line only on a
// transformer. Both bindings show and walk the window by these.
#pragma once

#include <optional>
#include <vector>

#include "logic/panels_layout.h"
#include "logic/panels_sheet.h"

namespace tarvik {

// Whether `c` shows in the window for `sheet`.
bool PanelShown(const PanelsSheet& sheet, PanelCtl c);

// The tab stop after `from` (before it when `forward` is false) in the order of
// PanelsTabOrder, skipping what does not show or is not offered (PanelsSheet::offered), round from
// the last to the first; from a control that is no tab stop, the first (or the last). nullopt only
// when nothing shows.
std::optional<PanelCtl> NextPanelsTabStop(const PanelsSheet& sheet, std::optional<PanelCtl> from,
                                          bool forward);

// Where the keyboard goes once a dialog or message box over the window has closed: back to
// `held`, the tab stop that held it, when it still shows (a study opened may have fewer
// points, or a source of the other kind); else to the first stop. A window is never left
// without a focused control. nullopt only when nothing shows.
std::optional<PanelCtl> FocusAfterDialog(const PanelsSheet& sheet, std::optional<PanelCtl> held);

}  // namespace tarvik
