/*
 * Builds a fixed-size window from a layout table: each table entry becomes one Qt widget, kept in
 * an array at that entry's index, where the lookup methods find it again. User input leaves
 * through callbacks that are tested at the moment of each call, so they can be set after
 * construction or left empty. Texts, marks and flags come in through methods that touch a widget
 * only when something differs. Nothing blocks signals here, so a text or choice set from code
 * reports itself through the same callbacks as the user's own.
 */
#include "ui/qt/panels_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include "logic/panels_sheet.h"
#include "ui/panels_state.h"
#include "ui/qt/accessible_interface.h"
#include "ui/qt/diagram_view.h"
#include "ui/qt/focus_ring.h"
#include "ui/qt/look.h"
#include "ui/qt/panel_box.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/qt/typed_choice_box.h"

namespace tarvik {

namespace {
constexpr double kPoints = 9;

// A box holding a value that cannot be used wears a dark red frame (7:1 on the window); the
// focused box a dark blue one, so the focus shows on every box.
constexpr const char* kStyle =
    "QLineEdit { border: 1px solid #6b7280; padding: 1px 3px; background: white; color: black; }"
    "QLineEdit:focus { border: 2px solid #0b4f8a; padding: 0px 2px; }"
    "QLineEdit[invalid=\"true\"] { border: 2px solid #a80000; padding: 0px 2px; }"
    "QLineEdit[invalid=\"true\"]:focus { border: 3px solid #a80000; padding: 0px 1px; }"
    "QLabel[result=\"true\"] { background: #f4f5f7; border: 1px solid #6b7280; "
    "padding: 0px 3px; color: black; }"
    "QLabel[result=\"true\"][flagged=\"true\"] { border: 2px solid #a80000; padding: 0px 2px; }";

// The parent owns the widget returned. The constructor connects signals only after this returns,
// so the initial combo choice made here is not reported as the user's.
QWidget* Create(PanelCtl c, QWidget* parent) {
    const PanelFieldSpec spec = PanelSpec(c);
    QWidget* w = nullptr;
    switch (spec.kind) {
        case PanelKind::Label: {
            auto* label = new QLabel(FromView(spec.initial), parent);
            label->setWordWrap(spec.wordWrap);
            // Left to itself, QLabel guesses the format and would draw a text that looks like HTML
            // as markup.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((spec.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                (spec.wordWrap ? Qt::AlignBottom : Qt::AlignVCenter));
            // A label with a point of 1 or more is a result. The style sheet selects on this
            // dynamic property to give it a frame and background.
            const bool result = c.point > 0;
            label->setProperty("result", result);
            if (result) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A result is reached by review, not by Tab.
            w = label;
            break;
        }
        case PanelKind::TextBox: {
            auto* box = new PanelBox(parent);
            if (spec.alignRight) box->setAlignment(Qt::AlignRight);
            // The limit also cuts text set from code, not just typing.
            box->setMaxLength(spec.maxLength);
            w = box;
            break;
        }
        case PanelKind::ComboBox: {
            // The style's own focus mark on a combo box and a button is too faint to see: they
            // draw the ring the main window's controls draw. A typed size chooses that size.
            auto* combo = new TypedChoiceBox(parent);
            for (std::string_view item : PanelsSheet::Items(c.field))
                combo->addItem(FromView(item));
            // Must follow the items, since an index past the end of the list selects nothing. An
            // initial text that is not among them falls back to index 0.
            combo->setCurrentIndex(
                static_cast<int>(PanelsSheet::FindItem(c.field, spec.initial).value_or(0)));
            RenewAccessibleInterface(combo);  // its own, named by its point
            w = combo;
            break;
        }
        case PanelKind::CommandButton:
            w = new WithFocusRing<QPushButton>(FromView(spec.initial), parent);
            break;
        case PanelKind::Picture:
            w = new DiagramView(parent);
            break;
    }
    // A kind added to PanelKind needs its own case above, because w is used from here on without a
    // null test.
    w->setObjectName(QString::fromStdString(PanelName(c)));
    w->setFont(ControlFont(kPoints, false));
    w->setGeometry(ToPixels(spec.left, spec.top, spec.width, spec.height));
    const std::string spoken = PanelSpokenName(c);
    // With no name set, Qt falls back to the widget's own text, so an empty spoken name is not
    // written over it.
    if (!spoken.empty()) w->setAccessibleName(QString::fromStdString(spoken));
    return w;
}
}  // namespace

PanelsWindow::PanelsWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Panels"));
    setWindowTitle(FromView(kPanelsCaption));
    setStyleSheet(QString::fromLatin1(kStyle));
    for (int i = 0; i < kPanelControlCount; ++i) {
        const PanelCtl c = PanelAt(i);
        QWidget* w = Create(c, this);
        // control() finds this widget only if PanelIndex(c) gives back the same i, so PanelAt and
        // PanelIndex must stay inverses.
        controls_[static_cast<std::size_t>(i)] = w;
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // c is captured by value, as the loop's copy is gone when the signal fires.
            QObject::connect(box, &QLineEdit::textChanged, this, [this, c](const QString& t) {
                if (onEdited) onEdited(c, t);
            });
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Fires only when the index changes: choosing the current item again reports nothing.
            QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this, c](int index) {
                if (onChosen) onChosen(c, index);
            });
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setAutoDefault(true);  // Return presses the focused button
            QObject::connect(button, &QPushButton::clicked, this, [this, c] {
                if (onPressed) onPressed(c);
            });
        }
    }
    // The file commands' shortcuts, anywhere in the window.
    // Written out: the desktop's own bindings lack Save As on some platforms.
    for (const auto& [keys, button] :
         {std::pair{"Ctrl+S", PanelField::Save}, std::pair{"Ctrl+Shift+S", PanelField::SaveAs},
          std::pair{"Ctrl+O", PanelField::Open}}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), this);
        // Reports the same field as the button's click but bypasses the button widget, so its
        // enabled state is not consulted.
        QObject::connect(shortcut, &QShortcut::activated, this, [this, button] {
            if (onPressed) onPressed({button});
        });
    }
    // setTabOrder links two widgets at a time: for three controls the calls are (first, second),
    // then (second, third). The pairs must run in that order to form one chain.
    QWidget* previous = nullptr;
    for (const PanelCtl c : PanelsTabOrder()) {
        if (previous != nullptr) setTabOrder(previous, control(c));
        previous = control(c);
    }
    setFixedSize(ToPixels(kPanelsWidth), ToPixels(kPanelsHeight));
    RenewAccessibleInterface(this);  // a frame, not the plain widget Qt made while building
}

// Gives null for a control whose index is outside the table.
QWidget* PanelsWindow::control(PanelCtl c) const {
    const int i = PanelIndex(c);
    return i < 0 || i >= kPanelControlCount ? nullptr : controls_[static_cast<std::size_t>(i)];
}

// Null for a missing control or one of another kind, so showText, mark and flag use these lookups
// as their kind test.
QLineEdit* PanelsWindow::box(PanelCtl c) const {
    return qobject_cast<QLineEdit*>(control(c));
}

QComboBox* PanelsWindow::combo(PanelCtl c) const {
    return qobject_cast<QComboBox*>(control(c));
}

QLabel* PanelsWindow::label(PanelCtl c) const {
    return qobject_cast<QLabel*>(control(c));
}

// The cast is unchecked: it holds only while the table gives the Diagram field the Picture kind.
DiagramView* PanelsWindow::diagram() const {
    return static_cast<DiagramView*>(control({PanelField::Diagram}));
}

// Controls that are neither label nor box are ignored. For a label with a spoken name "Total", the
// text "12.5" gives the accessible name "Total: 12.5"; an empty text leaves "Total" alone.
void PanelsWindow::showText(PanelCtl c, const QString& text) {
    if (QLabel* l = label(c)) {
        if (l->text() == text) return;
        l->setText(text);
        // A result's name carries its figure, and the source and motor lines their text, so
        // review reads each with what it is.
        if (!PanelSpec(c).spoken.empty())
            l->setAccessibleName(QString::fromStdString(PanelSpokenName(c)) +
                                 (text.isEmpty() ? QString() : QStringLiteral(": ") + text));
    } else if (QLineEdit* b = box(c)) {
        // Setting even the same text would move the caret to the end and drop the undo history. A
        // differing text triggers onEdited before this returns.
        if (b->text() != text) b->setText(text);
    }
}

void PanelsWindow::mark(PanelCtl c, const QString& problem) {
    QLineEdit* b = box(c);
    if (b == nullptr) return;
    const bool invalid = !problem.isEmpty();
    // The reason is compared too, since one problem can replace another while the box stays
    // invalid. A property never set reads as false, so clearing an unmarked box ends here.
    if (b->property("invalid").toBool() == invalid && b->toolTip() == problem) return;
    b->setProperty("invalid", invalid);
    b->setToolTip(problem);
    b->setAccessibleDescription(invalid ? QStringLiteral("Not usable: ") + problem : QString());
    // Qt does not reapply property selectors when a dynamic property changes; the style has to be
    // taken off and put on again for the frame to follow.
    b->style()->unpolish(b);
    b->style()->polish(b);
    b->update();
}

// The note is independent of the flag: an unflagged result can still carry one.
void PanelsWindow::flag(PanelCtl c, bool flagged, const QString& note) {
    QLabel* l = label(c);
    if (l == nullptr) return;
    if (l->property("flagged").toBool() == flagged && l->toolTip() == note) return;
    l->setProperty("flagged", flagged);
    l->setToolTip(note);
    l->setAccessibleDescription(note);
    l->style()->unpolish(l);
    l->style()->polish(l);
    l->update();
}

// onClosed runs while the window is still showing, as Qt hides it only after this returns with the
// event accepted.
void PanelsWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    if (onClosed) onClosed();
}

void PanelsWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Escape also reaches onClosed.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace tarvik
