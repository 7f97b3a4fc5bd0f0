// Prints the record of the fault current at the panels: the calculation's lines, then each
// point's label block in a box of its own, to be cut out and fixed to the equipment.
#pragma once

#include <string>

class QPrinter;
class QWidget;

namespace tarvik {

// Lays `record` out on `printer`'s pages. The label blocks are the record's lines from the
// first "---- Label:" line on, one box each.
void PrintRecord(QPrinter& printer, const std::string& record);

// Asks through the system's print dialog where to print, then prints; nothing when the user
// cancels. True when it printed.
bool PrintRecordWithDialog(QWidget* parent, const std::string& record);

}  // namespace tarvik
