#include "ui/qt/announcer.h"

#include "ui/qt/accessible_interface.h"

namespace tarvik {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A pixel in the corner that paints nothing: hidden until the first sentence.
    setGeometry(0, 0, 1, 1);
    hide();
    RenewAccessibleInterface(this);
}

void Announcer::say(const QString& sentence) {
    // Hidden, renamed, shown: a reader presents a notification as it comes into view.
    hide();
    setAccessibleName(sentence);
    show();
}

}  // namespace tarvik
