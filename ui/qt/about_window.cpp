/*
 * Builds the window's widgets from the layout table and funnels clicks, Escape and Return into the
 * one onClick callback. The callback is looked up when a click arrives, so the owner can set it
 * after construction. The window itself does not act on a click; that is left to whoever set
 * onClick.
 */
#include "ui/qt/about_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/qt/accessible_interface.h"
#include "ui/qt/control_factory.h"
#include "ui/qt/focus_reporting.h"
#include "ui/qt/label.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/qt/window_flags.h"

namespace tarvik {

namespace {
constexpr int kMarginPixels = 8;
}

AboutWindow::AboutWindow() : QWidget(nullptr, FixedWindowFlags()) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(FromView(kAboutCaption));
    setWindowIcon(AppIcon());
    for (const ControlSpec& spec : kControls) {
        if (spec.form != Form::About) continue;
        QWidget* w = CreateControl(spec, this);
        // Slots of controls that belong to other forms stay null, which setOuterSize checks for.
        controls_[static_cast<std::size_t>(spec.id)] = w;
        const Ctl id = spec.id;
        if (auto* label = dynamic_cast<Label*>(w)) {
            label->onClick = [this, id] {
                if (onClick) onClick(id);
            };
            // A label is sized to its text; a wrapping one keeps its width.
            if (spec.wordWrap) {
                label->resize(label->width(), label->heightForWidth(label->width()));
            } else {
                label->adjustSize();
            }
        } else if (auto* button = dynamic_cast<CommandButton*>(w)) {
            QObject::connect(button, &QPushButton::clicked, this, [this, id] {
                if (onClick) onClick(id);
            });
        }
    }
    // Needs the controls in place and the labels at their final size, since it measures them.
    setOuterSize(kAboutSize.width, kAboutSize.height);
    RenewAccessibleInterface(this);
}

void AboutWindow::setOuterSize(int width, int height) {
    QRect held;
    for (const QWidget* w : controls_)
        if (w != nullptr) held |= w->geometry();
    // QRect::right() is left + width - 1, hence the + 1: a control at left 10, 100 wide, ends at
    // 110 and asks for a client width of at least 118.
    const QSize client =
        ClientSize(width, height)
            .expandedTo({held.right() + 1 + kMarginPixels, held.bottom() + 1 + kMarginPixels});
    setFixedSize(client);
}

void AboutWindow::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* e) {
    // A press dragged off the window before release does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick(std::nullopt);
    e->accept();
}

void AboutWindow::keyPressEvent(QKeyEvent* e) {
    // The Enter key of the number pad carries KeypadModifier, so that one is ignored.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && e->key() == Qt::Key_Escape) {
        if (onClick) onClick(Ctl::AboutCommand3);
        e->accept();
        return;
    }
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
            // click() emits clicked, so Return reaches onClick by the same route as the mouse.
            button->click();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void AboutWindow::closeEvent(QCloseEvent* e) {
    if (onSystemClose) onSystemClose();
    e->accept();
}

}  // namespace tarvik
