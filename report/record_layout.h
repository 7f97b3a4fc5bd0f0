// The record of the panels window laid out on US Letter pages, once for every medium: the
// PDF draws these pages, and so does the printer.
#pragma once

#include <string_view>
#include <vector>

#include "logic/panels_sheet.h"
#include "report/record_page.h"

namespace tarvik {

// The pages of `sheet`'s calculation dated `date` (YYYY-MM-DD), headed `title`. Every page
// carries the project or site and the date of calculation at its head, the program and "Page
// k of n" at its foot. The first page then gives who prepared it, the program and its
// version, the assumptions (the source and where its figure came from, the impedance used,
// the motors, the method) and a block for a signature or seal and a revision; then the
// one-line diagram, across as many pages as it needs (a page breaks between two of its lines);
// the table of the computed points (each with its feeder, its run, the voltage of its level,
// C, f, M, the fault currents, the equipment's verdict, the drop), its head again on each
// page it goes on to; each point's calculation; and a boxed label for each point, kept on one
// page, to be cut out and posted. A failing verdict is red and says FAILS.
// Like the window's record, it is meant to be made only when sheet.mayMakeRecord().
std::vector<RecordPage> RecordPages(const PanelsSheet& sheet, std::string_view date,
                                    std::string_view title);

}  // namespace tarvik
