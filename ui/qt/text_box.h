#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>
#include <utility>

#include "ui/qt/focus_reporting.h"

namespace tarvik {

// A text box. Texts set from code go through setTextFromCode, which emits nothing: the
// binding runs the change handling itself. Every paste the user makes (keyboard, context
// menu, middle button) is handed to onPaste instead of being inserted here, so that one rule
// cuts it to the box's length limit.
//
// A line edit drops its selection when it loses the focus, and also, a moment later, when
// its window is activated or deactivated while it lacks the focus. The text box keeps the
// selection of a box without the focus aside and puts it back when the focus returns, so
// that a box's selection lives as long as the logic expects while an unfocused box shows
// none.
class TextBox final : public FocusReporting<WithFocusRing<QLineEdit>> {
  public:
    explicit TextBox(QWidget* parent);

    std::function<void(const QString&)> onPaste;
    // A text an assistive tool set; the box already shows it.
    std::function<void()> onAssistiveEdit;

    // `report`: tells a screen reader of the change (not when the caller says the new text
    // itself).
    void setTextFromCode(const QString& text, bool report = true);
    // Replaces the whole text as one edit of the user's, emitting nothing: an undo then
    // brings back the text from before (a text set from code clears what undo could do).
    void replaceAsEdit(const QString& text);
    // A text set through the accessibility bus: shown at once, then reported to
    // onAssistiveEdit (when it differs).
    void setTextFromAssistant(const QString& text);
    // Selection in UTF-16 units; a zero length puts the caret at `start`. `report`: tells a
    // screen reader of the change (not when the caller says the new text itself).
    void setSelectionFromCode(int start, int length, bool report = true);
    // (start, length) in UTF-16 units, with a kept-aside selection counted as current.
    std::pair<int, int> currentSelection() const;
    // Puts a kept-aside selection back before the user edits the box.
    void restoreSelection();
    // While the code replaces the text, the box tells a screen reader of the change itself.
    bool replacingText() const { return replacingText_; }
    // While the code sets a text or a selection a screen reader is not told of.
    bool changingUnheard() const { return changingUnheard_; }

    // While one lives, no text box reports its text, selection or caret to a screen reader.
    // A focus move changes the selection of the box left (a line edit drops it) and of the
    // box entered (a line edit selects all on Tab; the get-focus handling selects what it
    // wants) before the toolkit reports the focus; heard then, they would come ahead of the
    // focus as news, and the value would be read twice. The reader reads the box's text and
    // selection as they end up when the focus arrives. The accessibility set-up
    // (accessibility.h) holds the events back.
    class FocusMove {
      public:
        FocusMove();
        ~FocusMove();
        FocusMove(const FocusMove&) = delete;
        FocusMove& operator=(const FocusMove&) = delete;
    };
    static bool focusMoving() { return focusMoves_ > 0; }

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    std::optional<std::pair<int, int>> keptSelection_;
    bool replacingText_ = false;
    bool changingUnheard_ = false;
    static int focusMoves_;
};

}  // namespace tarvik
