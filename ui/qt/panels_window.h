// The window of the fault current at the panels as widgets, built from its layout table: the
// window-wide controls at the top, the points in a list that scrolls and takes the window's
// extra height, then Add point, the diagram in a scroll area of its own, and the buttons. A
// window narrower than the table scrolls sideways. Every control is named as the table names
// it and given the name a screen reader says; a point's controls exist only while its row is
// in or next to the view (see PointsList). It reports what the user does and shows what it is
// given; it decides nothing: even where Tab goes is asked of the binding.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "logic/panels_layout.h"
#include "ui/qt/point_row.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace tarvik {

class DiagramView;
class PointsList;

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
    // A point's row now shows point `point`: its controls are to be filled.
    std::function<void(int point)> onPointShown;
    // Where Tab (forward) or Shift+Tab goes from the control with the focus (nullopt for
    // none of the window's).
    std::function<std::optional<PanelCtl>(std::optional<PanelCtl> from, bool forward)> nextStop;

    // The widget of `c`: a window-wide control always, a point's while its row is bound;
    // nullptr otherwise.
    QWidget* control(PanelCtl c) const;
    QLineEdit* box(PanelCtl c) const;
    QComboBox* combo(PanelCtl c) const;
    QLabel* label(PanelCtl c) const;
    DiagramView* diagram() const;
    // Scrolls until `c` is in view, as a user would before acting on it (its point's row into
    // the list's view, the window sideways), and returns its widget.
    QWidget* reveal(PanelCtl c);
    // The control whose widget is `w` or holds it.
    std::optional<PanelCtl> controlOf(const QWidget* w) const;
    // Every control's widget that exists now: the window's and those of the bound rows.
    std::vector<QWidget*> controls() const;
    PointsList* pointsList() const { return points_; }

    // The points the study has, in list order, with their shapes.
    void showPoints(std::vector<RowShape> shapes);
    // Shows or hides a window-wide control.
    void setShown(PanelCtl c, bool shown);
    // Enables `c` or not, as the sheet offers it.
    void setOffered(PanelCtl c, bool offered);
    // Shows `text` in a label or box; an unchanged text costs nothing. A label a screen reader
    // names is named `spokenName` with its text.
    void showText(PanelCtl c, const QString& text, const QString& spokenName = {});
    // The accessible description of `c`, what a screen reader says of it after its name and
    // text; an unchanged one costs nothing.
    void describe(PanelCtl c, const QString& description);
    // Marks a box whose value cannot be used: drawn with a dark red frame, and its reason in
    // the tooltip and the accessible description; "" clears the mark.
    void mark(PanelCtl box, const QString& problem);
    // A result that stands out (a dark red frame beside the words that say why), and a note
    // for its tooltip and accessible description ("" for none).
    void flag(PanelCtl label, bool flagged, const QString& note);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Places the parts for a page of `size`: the list and then the diagram give or take
    // the height the window has beyond its first size.
    void placeParts(const QSize& size);
    // Connects a control's signals to the window's reports, as the control `c` of its row.
    void wire(QWidget* w, std::function<PanelCtl()> c);

    std::array<QWidget*, kWindowFields.size()> controls_{};
    QScrollArea* page_;  // the window's whole area, sideways
    PointsList* points_;
    QScrollArea* diagramArea_;
};

}  // namespace tarvik
