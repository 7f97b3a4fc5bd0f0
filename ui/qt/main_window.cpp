#include "ui/qt/main_window.h"

#include "ui/control_rules.h"
#include "ui/qt/accessible_interface.h"
#include "ui/qt/control_factory.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/qt/window_flags.h"

namespace tarvik {

MainWindow::MainWindow() : QWidget(nullptr, FixedWindowFlags()) {
    setObjectName(QStringLiteral("Tarvik"));
    setWindowTitle(FromView(kMainCaption));
    setWindowIcon(AppIcon());
    setMouseTracking(true);
    // Containers come before what they hold in the table.
    for (const ControlSpec& spec : kControls) {
        // A control never shown gets no widget: the binding keeps its caption, and a screen
        // reader does not find it.
        if (spec.form != Form::Tarvik || NeverShown(spec.id)) continue;
        QWidget* parent = spec.container ? control(*spec.container) : this;
        QWidget* w = CreateControl(spec, parent);
        controls_[static_cast<std::size_t>(spec.id)] = w;
        // Shown by the layout that holds it.
        if (!spec.visible) w->setVisible(false);
    }
    for (std::size_t i = 1; i < kTabOrder.size(); ++i)
        QWidget::setTabOrder(control(kTabOrder[i - 1]), control(kTabOrder[i]));
    setOuterSize(kCompactSize.width, kCompactSize.height);
    RenewAccessibleInterface(this);
}

void MainWindow::setOuterSize(int width, int height) {
    setFixedSize(ClientSize(width, height));
}

}  // namespace tarvik
