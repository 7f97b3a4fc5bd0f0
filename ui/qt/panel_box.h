// A text box of the panels window: a plain line edit whose focus moves a screen reader hears
// as the focus itself, as the main window's text boxes do.
#pragma once

#include <QLineEdit>

namespace tarvik {

// A line edit drops its selection as the focus leaves and selects all of its text as Tab
// brings the focus in, both before the toolkit reports the focus. Told then, they come ahead
// of the focus: a screen reader says the box left lost its selection ("Text unselected.") or
// takes the box entered for the focus without reading its name. The box holds those events
// back while the focus moves (TextBox::FocusMove, held back by the accessibility set-up); the
// reader reads the name, the text and the selection when the focus arrives.
class PanelBox final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace tarvik
