#include "ui/qt/panel_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "logic/panels_sheet.h"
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
// Characters of a feeder's name its closed box has room for.
constexpr int kFeederShownLength = 3;
}  // namespace

bool IsPointResult(PanelCtl c) {
    const PanelFieldSpec spec = PanelSpec(c);
    return c.point > 0 && spec.kind == PanelKind::Label && spec.top == kResultLineOffset;
}

QWidget* CreatePanelControl(PanelCtl c, QWidget* parent) {
    const PanelFieldSpec spec = PanelSpec(c);
    QWidget* w = nullptr;
    switch (spec.kind) {
        case PanelKind::Label: {
            auto* label = new QLabel(FromView(spec.initial), parent);
            label->setWordWrap(spec.wordWrap);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((spec.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                (spec.wordWrap ? Qt::AlignBottom : Qt::AlignVCenter));
            const bool result = IsPointResult(c);
            label->setProperty("result", result);
            if (result) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A result is reached by review, not by Tab.
            w = label;
            break;
        }
        case PanelKind::TextBox: {
            auto* box = new PanelBox(spec.maxLength, parent);
            if (spec.alignRight) box->setAlignment(Qt::AlignRight);
            w = box;
            break;
        }
        case PanelKind::ComboBox: {
            // The style's own focus mark on a combo box and a button is too faint to see: they
            // draw the ring the main window's controls draw. A typed size chooses that size.
            // A point's feeders depend on the point: the binding gives them.
            auto* combo = new TypedChoiceBox(parent);
            for (std::string_view item : PanelsSheet::Items(c.field))
                combo->addItem(FromView(item));
            combo->setCurrentIndex(
                static_cast<int>(PanelsSheet::FindItem(c.field, spec.initial).value_or(0)));
            // A feeder goes by its point's name, as long as the user makes it: the box shows its
            // start, the open list and a screen reader the whole.
            if (c.field == PanelField::FedFrom) {
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(kFeederShownLength);
            }
            // A choice that does not apply is disabled (PanelsSheet::offered), and still reads
            // what it holds: its greyed text keeps the contrast every text keeps.
            QPalette p = combo->palette();
            for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
                p.setColor(QPalette::Disabled, role,
                           Readable(p.color(QPalette::Disabled, role),
                                    p.color(QPalette::Disabled, QPalette::Button)));
            combo->setPalette(p);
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
    w->setFont(ControlFont(kPoints, false));
    w->setGeometry(ToPixels(spec.left, spec.top, spec.width, spec.height));
    NamePanelControl(w, c);
    return w;
}

void NamePanelControl(QWidget* w, PanelCtl c) {
    w->setObjectName(QString::fromStdString(PanelName(c)));
    const std::string spoken = PanelSpokenName(c);
    if (!spoken.empty()) w->setAccessibleName(QString::fromStdString(spoken));
}

}  // namespace tarvik
