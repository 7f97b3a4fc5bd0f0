#include "ui/qt/focus_ring.h"

#include <QStyle>
#include <QStyleOptionButton>

#include "ui/qt/look.h"

namespace tarvik {

namespace {
constexpr int kRingWidth = 2;

// Whichever ring colour stands out more from what the control stands on.
QColor RingColor(const QWidget* control) {
    const QWidget* under = control->parentWidget() != nullptr ? control->parentWidget() : control;
    const QColor behind = under->palette().color(under->backgroundRole());
    return Contrast(kFocusOnPanel, behind) > Contrast(kFocusOnWindow, behind) ? kFocusOnPanel
                                                                              : kFocusOnWindow;
}
}  // namespace

void DrawFocusRing(QPainter& p, const QRect& outer, const QWidget* control) {
    const QColor color = RingColor(control);
    const QRect inner = outer.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    // Four bands, square and unblended, so that every pixel of the ring has its full colour.
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), kRingWidth), color);
    p.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), kRingWidth), color);
    p.fillRect(QRect(outer.left(), inner.top(), kRingWidth, inner.height()), color);
    p.fillRect(QRect(inner.right() + 1, inner.top(), kRingWidth, inner.height()), color);
}

QRect OptionRingRect(const QRadioButton* option) {
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    const QRect caption =
        option->style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &o, option);
    return caption.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth) & option->rect();
}

}  // namespace tarvik
