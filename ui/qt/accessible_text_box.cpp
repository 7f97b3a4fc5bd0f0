/*
 * Lets assistive technology read and edit a line edit as one line of text. Queries go straight to
 * the widget, and positions used to index its text are first clamped to its length. Insert, delete
 * and replace all build a complete new text in replaceText(), which, like setting the value, ends
 * in setFromAssistant(); that picks the route by the widget's type. Requests by line, sentence or
 * paragraph are answered here with the whole text, while smaller units go to Qt's default search.
 */
#include "ui/qt/accessible_text_box.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/qt/text_box.h"

namespace tarvik {

namespace {

// With a single line, each of these units is the whole text. Characters and words are not listed,
// so the three offset queries pass them on to Qt.
bool SpansTheLine(QAccessible::TextBoundaryType type) {
    return type == QAccessible::SentenceBoundary || type == QAccessible::ParagraphBoundary ||
           type == QAccessible::LineBoundary || type == QAccessible::NoBoundary;
}

// Keeps no copy of the text. An offset that a reader remembers from an earlier query may therefore
// no longer fit, which is why it is clamped when used.
class AccessibleTextBox final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleTextBox(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Hidden while the box reports a replaced text itself: the events the line edit
        // sends meanwhile have no text interface to go with and are dropped.
        if (t == QAccessible::TextInterface)
            return textBox() != nullptr && textBox()->replacingText()
                       ? nullptr
                       : static_cast<QAccessibleTextInterface*>(this);
        // The cast matters: with several base classes each interface sits at its own address
        // inside the object, and the caller reads the void pointer as exactly that interface.
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            setFromAssistant(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // The zeros are already written, so a caller that asks without a selection, or for an
        // index other than 0, gets an empty range and no stale values.
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection at most, so adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        // QLineEdit takes a start and a length, and the length may be negative. In a text of 8
        // characters, start 5 and end 2 become setSelection(5, -3), which selects characters 2 to
        // 4 and leaves the cursor at 2.
        const int from = clamped(start);
        box()->setSelection(from, clamped(end) - from);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(clamped(position)); }
    QString text(int start, int end) const override {
        const int from = clamped(start);
        // A negative end means the end of the text and must be caught before clamping, which would
        // turn it into 0. For "12345", text(2, -1) gives "345".
        const int to = end < 0 ? characterCount() : clamped(end);
        return to > from ? box()->text().mid(from, to - from) : QString();
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString t = box()->text();
        const int at = clamped(offset);
        const QFontMetrics metrics(box()->font());
        const QRect area = textArea();
        const int width = metrics.horizontalAdvance(t);
        int left = area.left();
        if (box()->alignment() & Qt::AlignRight) {
            // QRect::right() is the last pixel inside, hence the 1. An area from 2 to 101 with a
            // text 30 wide gives 72, so the text ends on pixel 101.
            left = area.right() + 1 - width;
        } else if (box()->alignment() & Qt::AlignHCenter) {
            left = area.left() + (area.width() - width) / 2;
        }
        const int x = left + metrics.horizontalAdvance(t.left(at));
        // The position after the last character is valid but has no glyph, so it gets a width of
        // one pixel. This test also keeps t.at() within the text.
        const int w = at < t.size() ? metrics.horizontalAdvance(t.at(at)) : 1;
        const QRect local(x, area.top() + (area.height() - metrics.height()) / 2, w,
                          metrics.height());
        // Assistive technology works in screen coordinates; offsetAtPoint() converts the other
        // way.
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (!SpansTheLine(type))
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        *start = 0;
        *end = characterCount();
        return box()->text();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (!SpansTheLine(type))
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        *start = *end = 0;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (!SpansTheLine(type))
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        *start = *end = characterCount();
        return {};
    }

    // Editable text
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        const int from = clamped(start);
        // A reversed range shrinks to an insertion at its start. On "230", replacing 1 to 3 with
        // "15" gives "215", while 3 to 1 gives "23015".
        const int to = std::max(from, clamped(end));
        QString next = box()->text();
        next.replace(from, to - from, text);
        setFromAssistant(next);
    }

  private:
    // The static cast holds because the constructor accepts nothing but a QLineEdit. Callers use
    // the result unchecked, so the widget must still exist.
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    // The main window's text box, nullptr for a plain line edit (the panels window's).
    TextBox* textBox() const { return dynamic_cast<TextBox*>(widget()); }
    // A text box holds an assistive edit back from its change handling; a plain line edit
    // takes it as any edit.
    void setFromAssistant(const QString& text) {
        if (TextBox* t = textBox()) {
            t->setTextFromAssistant(text);
        } else {
            box()->setText(text);
        }
    }
    // The upper bound is the length itself, not the last index, because a cursor may stand after
    // the last character. An empty text maps every offset to 0.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    // Where the line edit draws its text, in its own coordinates.
    QRect textArea() const {
        QStyleOptionFrame option;
        option.initFrom(box());
        option.rect = box()->rect();
        // The style takes the frame into account when it places the contents, so the option has to
        // match the box or characterRect() would be shifted.
        option.lineWidth = box()->hasFrame() ? 1 : 0;
        const QRect r = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
        return r.marginsRemoved(box()->textMargins());
    }
};

}  // namespace

// The new object passes to the caller; nothing here keeps or deletes it.
QAccessibleInterface* MakeAccessibleTextBox(QLineEdit* box) {
    return new AccessibleTextBox(box);
}

}  // namespace tarvik
