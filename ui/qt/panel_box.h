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
//
// Its length limit is the panels table's, in characters, as the sheet counts them; the toolkit
// counts UTF-16 units, two for a character beyond the Basic Multilingual Plane (an emoji). The
// box's own limit follows its text: the table's plus one unit for each such character held, so
// a text the sheet holds (a name of 40 emoji from a file) shows whole, and typing stops at the
// table's count of characters.
class PanelBox final : public QLineEdit {
  public:
    PanelBox(int characters, QWidget* parent);

    // Sets the limit for `text`, before a text set from code or after any change.
    void fitLimitTo(const QString& text);

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    int characters_;
};

}  // namespace tarvik
