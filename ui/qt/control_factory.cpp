#include "ui/qt/control_factory.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "ui/qt/focus_reporting.h"
#include "ui/qt/group_frame.h"
#include "ui/qt/label.h"
#include "ui/qt/look.h"
#include "ui/qt/spin_button.h"
#include "ui/qt/text_box.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/spoken_results.h"

namespace tarvik {

namespace {
struct AccessibleText {
    Ctl control;
    std::string_view name;
    bool carriesValue;               // a result label: its value is part of its name
    std::optional<Ctl> unitLabel{};  // a field: its name ends "in" this label's caption
};
constexpr std::array kAccessibleTexts{
    AccessibleText{Ctl::V, "Voltage in volts", false},
    AccessibleText{Ctl::V2, "Secondary voltage in volts", false},
    AccessibleText{Ctl::A, "Current in amperes", false},
    // The unit beside the power changes with the power factor (W below 1, VA at 1).
    AccessibleText{Ctl::W, ResultNameShownBy(Ctl::W), false, UnitLabelOf(Ctl::W)},
    AccessibleText{Ctl::Factor, "Power factor", false},
    AccessibleText{Ctl::Imped, "Transformer impedance in percent", false},
    AccessibleText{Ctl::VS, "Step the voltage", false},
    AccessibleText{Ctl::V2S, "Step the secondary voltage", false},
    AccessibleText{Ctl::AS, "Step the current", false},
    AccessibleText{Ctl::PS, "Step the power", false},
    AccessibleText{Ctl::PFS, "Step the power factor", false},
    AccessibleText{Ctl::ImpSpin, "Step the transformer impedance", false},
    AccessibleText{Ctl::Wzor, "Formula", true},
    AccessibleText{Ctl::AboutPicture, "Tarvik icon", false},
    // A screen reader reads a dialog's lines of three words or more as it opens: the version
    // and the maker name the program and say what they are.
    AccessibleText{Ctl::AboutVersion, "Tarvik", true},
    AccessibleText{Ctl::AboutMaker, "Made by", true},
};

// A label's accessible description that quotes the caption of another control, kept as that
// caption changes: the short-circuit current without the motors' contribution, which the
// window shows only in the hint panel under the mouse. Its name ends in the description too:
// Orca (43) never speaks the description of a label.
struct QuotedCaption {
    Ctl control;
    Ctl quoted;
    std::string_view before;
    std::string_view after;
};
constexpr std::array kQuotedCaptions{
    QuotedCaption{Ctl::Fault, Ctl::Label6, "without motor contribution: ", " A"},
};

const QuotedCaption* FindQuotedCaption(Ctl c) {
    for (const QuotedCaption& q : kQuotedCaptions)
        if (q.control == c) return &q;
    return nullptr;
}

// A readout (kResultNames) is named by its result, its value after the name.
std::optional<AccessibleText> FindAccessibleText(Ctl c) {
    for (const AccessibleText& t : kAccessibleTexts)
        if (t.control == c) return t;
    if (IsReadout(c)) return AccessibleText{c, ResultNameShownBy(c), true};
    return std::nullopt;
}

QString NameWithUnit(const AccessibleText& t, const QString& unit) {
    return FromView(t.name) + QStringLiteral(" in ") + unit.trimmed();
}

Qt::Alignment ToQt(Align a) {
    switch (a) {
        case Align::Right:
            return Qt::AlignRight;
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

// The background a row asks for, on the palette role the widget fills with.
void ApplyBackground(QWidget* w, Background b, QPalette::ColorRole role) {
    QPalette p = w->palette();
    const QPalette& system = QApplication::palette();
    switch (b) {
        case Background::ScrollBar:
            // The system's scroll-bar colour: the trough grey a scroll bar is drawn on.
            p.setColor(role, system.color(QPalette::Window).darker(112));
            break;
        case Background::Window:
            p.setColor(role, system.color(QPalette::Base));
            break;
        case Background::Default:
        case Background::Transparent:
            return;
    }
    w->setPalette(p);
}

// A text box keeps its text readable when disabled (the transformer layout shows the forced
// power factor in a disabled box) and when selected.
void KeepBoxTextReadable(QWidget* box) {
    QPalette p = box->palette();
    const QColor base = p.color(QPalette::Base);
    p.setColor(QPalette::Disabled, QPalette::Text,
               Readable(p.color(QPalette::Disabled, QPalette::Text), base));
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor selected = p.color(group, QPalette::HighlightedText);
        p.setColor(group, QPalette::Highlight,
                   Readable(p.color(group, QPalette::Highlight), selected));
    }
    box->setPalette(p);
}

// A result label: a light well on its dark panel, alike on every side (a sunken frame,
// shaded along two sides only, reads as a bar down one edge at larger scales), with a pixel
// of readout round the digits. The narrowest readout has no more to spare for the longest
// value.
void MakeReadout(Label* label) {
    constexpr int kInset = 1;
    label->setContentsMargins(kInset, kInset, kInset, kInset);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, kReadout);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// The colour behind a widget: its own when it fills its background, otherwise that of the
// nearest frame or window it stands on.
QColor BackgroundBehind(const QWidget* w) {
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow() ||
            dynamic_cast<const GroupFrame*>(p) != nullptr)
            return p->palette().color(p->backgroundRole());
    return QApplication::palette().color(QPalette::Window);
}

QWidget* CreateWidget(const ControlSpec& spec, QWidget* parent) {
    const QString initial = FromView(spec.initial);
    switch (spec.kind) {
        case Kind::TextBox: {
            auto* box = new TextBox(parent);
            box->setTextFromCode(initial);
            box->setAlignment(ToQt(spec.align) | Qt::AlignVCenter);
            box->setFocusPolicy(spec.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            box->setEnabled(spec.enabled);
            ApplyBackground(box, spec.background, QPalette::Base);
            KeepBoxTextReadable(box);
            return box;
        }
        case Kind::Label: {
            auto* label = new Label(parent);
            label->setText(initial);
            // A single line is centred on the label's height, as a text box centres its text.
            label->setAlignment(ToQt(spec.align) |
                                (spec.wordWrap ? Qt::AlignTop : Qt::AlignVCenter));
            label->setWordWrap(spec.wordWrap);
            if (IsReadout(spec.id)) MakeReadout(label);
            SetForeColor(label, spec.color);
            return label;
        }
        case Kind::CommandButton: {
            auto* button = new CommandButton(initial, parent);
            button->setFocusPolicy(Qt::StrongFocus);
            button->setAutoDefault(false);
            ApplyBackground(button, spec.background, QPalette::Button);
            return button;
        }
        case Kind::Frame: {
            auto* frame = new GroupFrame(initial, parent);
            frame->setFocusPolicy(Qt::NoFocus);
            return frame;
        }
        case Kind::OptionButton: {
            auto* option = new OptionButton(initial, parent);
            option->setChecked(spec.selected);
            // Option buttons stand on a frame's panel, in the panel's text colour.
            QPalette p = option->palette();
            p.setColor(QPalette::WindowText, kPanelText);
            option->setPalette(p);
            option->setFocusPolicy(spec.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return option;
        }
        case Kind::SpinButton:
            return new SpinButton(parent);
        case Kind::PictureBox: {
            auto* picture = new Label(parent);
            const int side = ToPixels(spec.width);
            picture->setPixmap(AppIcon().pixmap(side, side));
            return picture;
        }
        case Kind::Timer:
            break;
    }
    return nullptr;
}
}  // namespace

QWidget* CreateControl(const ControlSpec& spec, QWidget* parent) {
    QWidget* w = CreateWidget(spec, parent);
    if (w == nullptr) return nullptr;
    w->setObjectName(FromView(spec.name));
    w->setGeometry(ToPixels(spec.left, spec.top, spec.width, spec.height));
    w->setFont(ControlFont(spec.fontPoints, spec.bold));
    // Every control reports the mouse over itself and keeps it from its container, so that a
    // move over a control inside a frame is not also a move over the frame.
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation);
    if (const std::optional<AccessibleText> t = FindAccessibleText(spec.id); t && t->unitLabel) {
        w->setAccessibleName(NameWithUnit(*t, FromView(Spec(*t->unitLabel).initial)));
    } else {
        UpdateAccessibleName(spec.id, w, FromView(spec.initial));
    }
    // The unit is already in the readout's name: a screen reader is not shown the label as
    // well (it would read the unit twice).
    if (IsUnitOfReadout(spec.id)) static_cast<Label*>(w)->setHeardWithValue(true);
    return w;
}

void SetForeColor(QWidget* w, Rgb color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ShownColor(color, BackgroundBehind(w)));
    w->setPalette(p);
}

void UpdateAccessibleName(Ctl c, QWidget* w, const QString& caption) {
    const std::optional<AccessibleText> t = FindAccessibleText(c);
    if (!t || t->unitLabel) return;
    QString name = FromView(t->name);
    if (t->carriesValue) name += QStringLiteral(": ") + caption.trimmed();
    // A readout's unit, after its value.
    if (IsReadout(c))
        name += QStringLiteral(" ") +
                QString::fromStdString(UnitOf(c, [](Ctl label) { return Spec(label).initial; }));
    if (FindQuotedCaption(c) != nullptr && !w->accessibleDescription().isEmpty())
        name += QStringLiteral(", ") + w->accessibleDescription();
    w->setAccessibleName(name);
}

void UpdateAccessibleTextsQuoting(Ctl c, const QString& caption,
                                  const std::function<QWidget*(Ctl)>& widgetOf) {
    for (const AccessibleText& t : kAccessibleTexts)
        if (t.unitLabel == c)
            if (QWidget* w = widgetOf(t.control)) w->setAccessibleName(NameWithUnit(t, caption));
    for (const QuotedCaption& q : kQuotedCaptions)
        if (q.quoted == c)
            if (QWidget* w = widgetOf(q.control)) {
                w->setAccessibleDescription(FromView(q.before) + caption.trimmed() +
                                            FromView(q.after));
                if (const auto* label = qobject_cast<const QLabel*>(w))
                    UpdateAccessibleName(q.control, w, label->text());
            }
}

// The window icon stops at 64 pixels: the X binding sends every size of a window icon at
// start-up, and the larger renderings only serve the installed hicolor theme. The renderings
// are stored as bare ARGB pixels (see ui/qt/CMakeLists.txt), wrapped here without decoding.
QIcon AppIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64}) {
        const QResource pixels(QStringLiteral(":/icons/tarvik-%1.argb").arg(side));
        const QByteArray bytes = pixels.uncompressedData();
        if (bytes.size() != qsizetype(side) * side * 4) continue;
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), side, side,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace tarvik
