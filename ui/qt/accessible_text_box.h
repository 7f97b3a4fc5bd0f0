// What a screen reader reads of a text box, through AT-SPI's text and editable-text
// interfaces: one line, offsets in characters, a text attribute run that spans the whole
// text (a run per character makes a reader drop the last one), and the line at any offset,
// the end included, as the whole text.
//
// An edit made through the bus (set, insert, delete, replace) changes the box at once and
// returns; its change handling runs afterwards, so that a message box it raises never holds
// the caller.
#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace tarvik {

// For the main window's text boxes and the panels window's line edits alike.
QAccessibleInterface* MakeAccessibleTextBox(QLineEdit* box);

}  // namespace tarvik
