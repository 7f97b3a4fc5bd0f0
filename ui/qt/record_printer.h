// Prints the record of the fault current at the panels: the very pages of its PDF
// (RecordPages), drawn at the printer's resolution and set on its paper.
#pragma once

#include <string_view>

class QPrinter;
class QWidget;

namespace tarvik {

class PanelsSheet;

// Prints the pages of `sheet`'s record dated `date` on `printer`. False when a page could not
// be drawn (too little memory) or the printer would not start.
bool PrintRecord(QPrinter& printer, const PanelsSheet& sheet, std::string_view date);

// Asks through the system's print dialog where to print, then prints; nothing when the user
// cancels. True when it printed.
bool PrintRecordWithDialog(QWidget* parent, const PanelsSheet& sheet, std::string_view date);

}  // namespace tarvik
