#include "ui/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/qt/about_window.h"
#include "ui/qt/accessible_text_box.h"
#include "ui/qt/announcer.h"
#include "ui/qt/main_window.h"
#include "ui/qt/spin_button.h"
#include "ui/qt/text_box.h"

namespace tarvik {

namespace {

// A spin button: its increase and decrease actions step it through the same handling as a
// click on its upper or lower half.
class AccessibleSpinButton final : public QAccessibleWidget {
  public:
    explicit AccessibleSpinButton(SpinButton* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    QStringList actionNames() const override {
        return {increaseAction(), decreaseAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        auto* spin = static_cast<SpinButton*>(widget());
        if (name == increaseAction()) {
            spin->stepFromAssistant(StepDirection::Up);
        } else if (name == decreaseAction()) {
            spin->stepFromAssistant(StepDirection::Down);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* Interface(const QString&, QObject* object) {
    if (auto* spin = dynamic_cast<SpinButton*>(object)) return new AccessibleSpinButton(spin);
    if (auto* box = dynamic_cast<TextBox*>(object)) return MakeAccessibleTextBox(box);
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto* main = dynamic_cast<MainWindow*>(object))
        return new QAccessibleWidget(main, QAccessible::Window);
    if (auto* about = dynamic_cast<AboutWindow*>(object))
        return new QAccessibleWidget(about, QAccessible::Dialog);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // Qt keeps one list of factories for the process; adding the same one twice would only
    // ask it twice.
    QAccessible::removeFactory(Interface);
    QAccessible::installFactory(Interface);
}

}  // namespace tarvik
