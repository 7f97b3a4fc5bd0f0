#include "ui/qt/text_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <string_view>

#include "ui/qt/accessible_interface.h"

namespace tarvik {

namespace {
// While a text box reports a replaced text itself, the accessibility bridge warns of each caret
// move that it cannot report for the box meanwhile; those warnings, and only those, are
// dropped. Qt takes a plain function as message handler, so the one it replaces is kept in a
// static for the length of the replacement.
class QuietBridge {
  public:
    QuietBridge() { Previous() = qInstallMessageHandler(&Filter); }
    ~QuietBridge() { qInstallMessageHandler(Previous()); }
    QuietBridge(const QuietBridge&) = delete;
    QuietBridge& operator=(const QuietBridge&) = delete;

  private:
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr &&
            std::string_view(context.category) == "qt.accessibility.atspi")
            return;
        if (QtMessageHandler previous = Previous()) {
            previous(type, context, text);
        } else {
            // No handler of the program's own: Qt's default output.
            qInstallMessageHandler(nullptr);
            qt_message_output(type, context, text);
            qInstallMessageHandler(&Filter);
        }
    }
};
}  // namespace

int TextBox::focusMoves_ = 0;

TextBox::FocusMove::FocusMove() {
    ++focusMoves_;
}

TextBox::FocusMove::~FocusMove() {
    --focusMoves_;
}

TextBox::TextBox(QWidget* parent) : FocusReporting(parent) {
    // Dropped text would bypass the length limit; the user pastes instead.
    setAcceptDrops(false);
    setDragEnabled(false);
    RenewAccessibleInterface(this);
}

void TextBox::setTextFromCode(const QString& text, bool report) {
    keptSelection_.reset();
    const QSignalBlocker block(this);
    const QString old = this->text();
    // The line edit reports a replaced text as the old text deleted, then the new one
    // inserted; a screen reader calls the deletion of a selected text "Selection deleted."
    // and only then reads the new value. Told the other way round (the new text inserted in
    // front, then the old one deleted after it), the new text is all it says.
    {
        const QuietBridge quiet;
        replacingText_ = true;
        // Unreported, not even the caret's move is told: a reader that hears of it reads the
        // text and selection it then finds.
        changingUnheard_ = !report;
        setText(text);
        changingUnheard_ = false;
        replacingText_ = false;
    }
    if (old == text || !report || !QAccessible::isActive()) return;
    if (!text.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, 0, text);
        QAccessible::updateAccessibility(&inserted);
    }
    if (!old.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, static_cast<int>(text.size()), old);
        QAccessible::updateAccessibility(&removed);
    }
}

void TextBox::setTextFromAssistant(const QString& text) {
    if (text == this->text()) return;
    setTextFromCode(text);
    if (onAssistiveEdit) onAssistiveEdit();
}

void TextBox::replaceAsEdit(const QString& text) {
    keptSelection_.reset();
    const QSignalBlocker block(this);
    selectAll();
    insert(text);
}

void TextBox::setSelectionFromCode(int start, int length, bool report) {
    keptSelection_.reset();
    const QSignalBlocker block(this);
    changingUnheard_ = !report;
    if (length > 0) {
        setSelection(start, length);
        if (!hasFocus()) keptSelection_ = {start, length};
    } else {
        deselect();
        setCursorPosition(start);
    }
    changingUnheard_ = false;
}

std::pair<int, int> TextBox::currentSelection() const {
    if (keptSelection_) return *keptSelection_;
    if (hasSelectedText()) return {selectionStart(), selectionLength()};
    return {cursorPosition(), 0};
}

void TextBox::restoreSelection() {
    if (!keptSelection_) return;
    const auto [start, length] = *keptSelection_;
    keptSelection_.reset();
    const QSignalBlocker block(this);
    setSelection(start, length);
}

void TextBox::focusInEvent(QFocusEvent* e) {
    const FocusMove move;
    restoreSelection();
    FocusReporting::focusInEvent(e);
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    const FocusMove move;
    if (hasSelectedText()) keptSelection_ = {selectionStart(), selectionLength()};
    QLineEdit::focusOutEvent(e);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        if (onPaste) onPaste(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
    // The standard menu's paste would insert past the length limit; this one pastes through
    // onPaste and otherwise offers the usual edits.
    QMenu menu(this);
    QAction* undoAction = menu.addAction(tr("&Undo"), this, &QLineEdit::undo);
    undoAction->setEnabled(isUndoAvailable());
    QAction* redoAction = menu.addAction(tr("&Redo"), this, &QLineEdit::redo);
    redoAction->setEnabled(isRedoAvailable());
    menu.addSeparator();
    QAction* cutAction = menu.addAction(tr("Cu&t"), this, &QLineEdit::cut);
    cutAction->setEnabled(hasSelectedText());
    QAction* copyAction = menu.addAction(tr("&Copy"), this, &QLineEdit::copy);
    copyAction->setEnabled(hasSelectedText());
    const QString clip = QGuiApplication::clipboard()->text();
    QAction* pasteAction = menu.addAction(tr("&Paste"), this, [this, clip] {
        if (onPaste) onPaste(clip);
    });
    pasteAction->setEnabled(!clip.isEmpty());
    QAction* deleteAction = menu.addAction(tr("Delete"), this, [this] { del(); });
    deleteAction->setEnabled(hasSelectedText());
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(tr("Select All"), this, &QLineEdit::selectAll);
    selectAllAction->setEnabled(!text().isEmpty());
    menu.exec(e->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && onPaste)
            onPaste(clipboard->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

}  // namespace tarvik
