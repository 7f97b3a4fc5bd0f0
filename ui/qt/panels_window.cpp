#include "ui/qt/panels_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/accessible_interface.h"
#include "ui/qt/diagram_view.h"
#include "ui/qt/panel_box.h"
#include "ui/qt/panel_controls.h"
#include "ui/qt/plain_tooltip.h"
#include "ui/qt/points_list.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"

namespace tarvik {

namespace {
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

// The least heights the list and the diagram keep in a window lower than its first size.
constexpr int kListLeast = kPointStep;
constexpr int kDiagramLeast = 450;

// The window's area, which tells when it is resized.
class Page final : public QWidget {
  public:
    using QWidget::QWidget;
    std::function<void(const QSize&)> onResized;

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (onResized) onResized(size());
    }
};

std::size_t WindowSlot(PanelField field) {
    for (std::size_t i = 0; i < kWindowFields.size(); ++i)
        if (kWindowFields[i].field == field) return i;
    return kWindowFields.size();
}

const PanelFieldSpec& WindowSpec(PanelField field) {
    return kWindowFields[WindowSlot(field)];
}
}  // namespace

PanelsWindow::PanelsWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Panels"));
    setWindowTitle(FromView(kPanelsCaption));
    setStyleSheet(QString::fromLatin1(kStyle));

    page_ = new QScrollArea(this);
    page_->setObjectName(QStringLiteral("Page"));
    page_->setFrameShape(QFrame::NoFrame);
    // The scrolled areas are no stops of their own: the window's first stop is its first box,
    // which takes the keyboard as the window opens; Tab scrolls what it reaches into view.
    page_->setFocusPolicy(Qt::NoFocus);
    page_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page_->setWidgetResizable(true);
    auto* page = new Page;
    page->setMinimumSize(ToPixels(kPanelsWidth), ToPixels(kPanelsLeastHeight));
    page_->setWidget(page);

    for (std::size_t i = 0; i < kWindowFields.size(); ++i) {
        const PanelCtl c{kWindowFields[i].field, 0};
        if (c.field == PanelField::Diagram) continue;
        controls_[i] = CreatePanelControl(c, page);
        wire(controls_[i], [c] { return c; });
    }
    points_ = new PointsList(page);
    points_->onRowMade = [this](PointRow& row) {
        for (std::size_t i = 0; i < kPointFields.size(); ++i) {
            const PanelField field = kPointFields[i].field;
            wire(row.controls()[i], [&row, field] {
                return PanelCtl{field, static_cast<std::uint16_t>(row.point())};
            });
        }
    };
    points_->onRowBound = [this](PointRow& row) {
        if (onPointShown) onPointShown(row.point());
    };
    diagramArea_ = new QScrollArea(page);
    diagramArea_->setObjectName(QStringLiteral("DiagramArea"));
    diagramArea_->setFrameShape(QFrame::NoFrame);
    diagramArea_->setFocusPolicy(Qt::NoFocus);
    const std::size_t diagram = WindowSlot(PanelField::Diagram);
    controls_[diagram] = CreatePanelControl({PanelField::Diagram}, diagramArea_);
    // As wide as the area leaves beside its vertical scroll bar, so that a tall tree scrolls
    // down only.
    const QSize drawn(controls_[diagram]->width() -
                          diagramArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                      controls_[diagram]->height());
    controls_[diagram]->setMinimumSize(drawn);
    controls_[diagram]->resize(drawn);
    diagramArea_->setWidget(controls_[diagram]);
    diagramArea_->setWidgetResizable(false);
    page->onResized = [this](const QSize& size) { placeParts(size); };

    // The file commands' shortcuts, anywhere in the window.
    // Written out: the desktop's own bindings lack Save As on some platforms.
    for (const auto& [keys, button] :
         {std::pair{"Ctrl+S", PanelField::Save}, std::pair{"Ctrl+Shift+S", PanelField::SaveAs},
          std::pair{"Ctrl+O", PanelField::Open}}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), this);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, button] {
            if (onPressed) onPressed({button});
        });
    }
    setMinimumSize(ToPixels(kPanelsLeastWidth), ToPixels(kPanelsLeastHeight));
    resize(ToPixels(kPanelsWidth), ToPixels(kPanelsHeight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    RenewAccessibleInterface(this);  // a frame, not the plain widget Qt made while building
}

void PanelsWindow::wire(QWidget* w, std::function<PanelCtl()> c) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(box, &QLineEdit::textChanged, this, [this, box, c](const QString& t) {
            if (onEdited) onEdited(c(), t);
            // The text now, which a handler may have set again inside.
            if (auto* p = dynamic_cast<PanelBox*>(box)) p->fitLimitTo(p->text());
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this, c](int index) {
            if (onChosen) onChosen(c(), index);
        });
        // The item shown chosen again from the list changes no index, and is a choice all the
        // same (a choice that follows another input becomes the user's).
        QObject::connect(combo, &QComboBox::activated, this, [this, c](int index) {
            if (onChosen) onChosen(c(), index);
        });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        button->setAutoDefault(true);  // Return presses the focused button
        QObject::connect(button, &QPushButton::clicked, this, [this, c] {
            if (onPressed) onPressed(c());
        });
    }
}

void PanelsWindow::placeParts(const QSize& size) {
    // What the window has beyond its first height: the list takes it, or gives up what it
    // can spare in a lower window, then the diagram.
    const int extra = size.height() - ToPixels(kPanelsHeight);
    const int list = ToPixels(kPointsListHeight);
    const PanelFieldSpec& diagram = WindowSpec(PanelField::Diagram);
    const int place = ToPixels(diagram.height);
    int listGives = std::max(extra, ToPixels(kListLeast) - list);
    const int diagramGives =
        std::max(std::min(0, extra - listGives), ToPixels(kDiagramLeast) - place);
    if (extra >= 0) listGives = extra;
    points_->setGeometry(0, ToPixels(kPointsListTop), size.width(), list + listGives);
    diagramArea_->setGeometry(ToPixels(diagram.left), ToPixels(diagram.top) + listGives,
                              size.width() - 2 * ToPixels(diagram.left), place + diagramGives);
    const int addTop = WindowSpec(PanelField::AddPoint).top;
    const int buttonTop = WindowSpec(PanelField::Copy).top;
    for (std::size_t i = 0; i < kWindowFields.size(); ++i) {
        const PanelFieldSpec& spec = kWindowFields[i];
        if (spec.field == PanelField::Diagram || spec.top < addTop) continue;
        const int down = listGives + (spec.top >= buttonTop ? diagramGives : 0);
        controls_[i]->move(ToPixels(spec.left), ToPixels(spec.top) + down);
    }
}

QWidget* PanelsWindow::control(PanelCtl c) const {
    if (c.point == 0) {
        const std::size_t slot = WindowSlot(c.field);
        return slot < controls_.size() ? controls_[slot] : nullptr;
    }
    const PointRow* row = points_->row(c.point);
    return row != nullptr ? row->control(c.field) : nullptr;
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

QWidget* PanelsWindow::reveal(PanelCtl c) {
    if (c.point > 0 && points_->reveal(c.point) == nullptr) return nullptr;
    QWidget* w = control(c);
    if (w == nullptr || w->isHidden()) return w;
    if (c.field == PanelField::Diagram) {
        page_->ensureWidgetVisible(diagramArea_, 0, 0);
    } else {
        page_->ensureWidgetVisible(w, 0, 0);
    }
    return w;
}

std::optional<PanelCtl> PanelsWindow::controlOf(const QWidget* w) const {
    if (w == nullptr) return std::nullopt;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == w || controls_[i]->isAncestorOf(w))
            return PanelCtl{kWindowFields[i].field, 0};
    for (const PointRow* row : points_->rows())
        if (row->point() > 0)
            if (const std::optional<PanelField> field = row->fieldOf(w))
                return PanelCtl{*field, static_cast<std::uint16_t>(row->point())};
    return std::nullopt;
}

std::vector<QWidget*> PanelsWindow::controls() const {
    std::vector<QWidget*> all(controls_.begin(), controls_.end());
    for (const PointRow* row : points_->rows())
        if (row->point() > 0) all.insert(all.end(), row->controls().begin(), row->controls().end());
    return all;
}

void PanelsWindow::showPoints(std::vector<RowShape> shapes) {
    points_->setShapes(std::move(shapes));
}

void PanelsWindow::setShown(PanelCtl c, bool shown) {
    if (QWidget* w = control(c); w != nullptr && w->isHidden() == shown) w->setVisible(shown);
}

void PanelsWindow::setOffered(PanelCtl c, bool offered) {
    if (QWidget* w = control(c); w != nullptr && w->isEnabled() != offered) w->setEnabled(offered);
}

void PanelsWindow::showText(PanelCtl c, const QString& text, const QString& spokenName) {
    if (QLabel* l = label(c)) {
        if (l->text() != text) l->setText(text);
        // A result's name carries its figure, and the source and motor lines their text, so
        // review reads each with what it is.
        if (PanelSpec(c).spoken.empty()) return;
        const QString name =
            spokenName + (text.isEmpty() ? QString() : QStringLiteral(": ") + text);
        if (l->accessibleName() != name) l->setAccessibleName(name);
    } else if (QLineEdit* b = box(c)) {
        if (b->text() == text) return;
        if (auto* p = dynamic_cast<PanelBox*>(b)) p->fitLimitTo(text);
        b->setText(text);
    }
}

void PanelsWindow::describe(PanelCtl c, const QString& description) {
    if (QWidget* w = control(c); w != nullptr && w->accessibleDescription() != description)
        w->setAccessibleDescription(description);
}

void PanelsWindow::mark(PanelCtl c, const QString& problem) {
    QLineEdit* b = box(c);
    if (b == nullptr) return;
    const bool invalid = !problem.isEmpty();
    const QString tip = PlainToolTip(problem);
    if (b->property("invalid").toBool() == invalid && b->toolTip() == tip) return;
    b->setProperty("invalid", invalid);
    b->setToolTip(tip);
    b->setAccessibleDescription(invalid ? QStringLiteral("Not usable: ") + problem : QString());
    b->style()->unpolish(b);
    b->style()->polish(b);
    b->update();
}

void PanelsWindow::flag(PanelCtl c, bool flagged, const QString& note) {
    QLabel* l = label(c);
    if (l == nullptr) return;
    const QString tip = PlainToolTip(note);
    if (l->property("flagged").toBool() == flagged && l->toolTip() == tip) return;
    l->setProperty("flagged", flagged);
    l->setToolTip(tip);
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

bool PanelsWindow::focusNextPrevChild(bool next) {
    if (!nextStop) return QWidget::focusNextPrevChild(next);
    const std::optional<PanelCtl> to = nextStop(controlOf(focusWidget()), next);
    QWidget* w = to ? reveal(*to) : nullptr;
    if (w == nullptr) return false;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tarvik
