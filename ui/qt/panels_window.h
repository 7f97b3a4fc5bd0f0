// The window of the fault current at the panels as widgets, built from its layout table:
// labels, text boxes, combo boxes and buttons, each named as the table names it and given
// the name a screen reader says. It reports what the user does and shows what it is given;
// it decides nothing.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "logic/panels_layout.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvik {

class DiagramView;

class PanelsWindow final : public QWidget {
    Q_OBJECT

  public:
    PanelsWindow();

    // The user's edits, choices, button presses, and the window closing by any route (its
    // Close button, Escape, the window manager).
    std::function<void(PanelCtl box, const QString& text)> onEdited;
    std::function<void(PanelCtl combo, int index)> onChosen;
    std::function<void(PanelCtl button)> onPressed;
    std::function<void()> onClosed;

    QWidget* control(PanelCtl c) const;
    QLineEdit* box(PanelCtl c) const;
    QComboBox* combo(PanelCtl c) const;
    QLabel* label(PanelCtl c) const;
    DiagramView* diagram() const;

    // Shows `text` in a label or box; an unchanged text costs nothing.
    void showText(PanelCtl c, const QString& text);
    // Marks a box whose value cannot be used: drawn with a dark red frame, and its reason in
    // the tooltip and the accessible description; "" clears the mark.
    void mark(PanelCtl box, const QString& problem);
    // A result that stands out (a dark red frame beside the words that say why), and a note
    // for its tooltip and accessible description ("" for none).
    void flag(PanelCtl label, bool flagged, const QString& note);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::array<QWidget*, kPanelControlCount> controls_{};
};

}  // namespace tarvik
