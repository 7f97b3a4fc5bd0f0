// The points of the panels window as a table for a spreadsheet (RFC 4180 CSV).
#pragma once

#include <string>
#include <string_view>

#include "logic/panels_sheet.h"

namespace tarvik {

// A header row, then one row for each point in use (one with figures or a length typed; an
// empty point has none), every line ended by CR LF. Each row carries the project and the date
// of calculation `date`, the point's inputs (its feeder among them, the rating in kA), the
// voltage of its level, then its results, each figure a plain number in a column of its own:
// the currents in A, the duty in percent, the verdict as a word ("holds", "FAILS", "needs")
// with the rating needed in kA, the drop in V and in percent and whether it is over the
// advice for a feeder ("yes", "no"), and a note saying why a figure is missing. A cell is
// empty where the window shows nothing.
std::string PanelsCsv(const PanelsSheet& sheet, std::string_view date);

}  // namespace tarvik
