#include "ui/qt/group_frame.h"

#include <QPainter>

#include "ui/qt/look.h"

namespace tarvik {

namespace {
// The caption starts this far from the frame's left edge...
constexpr int kCaptionIndent = 7;
// ...and the border stops this far before and after its text.
constexpr int kCaptionGap = 3;
// The etched border lies this far inside the frame's edges.
constexpr int kBorderInset = 2;

// Draws the two lines of an etched rectangle: a shadow line with a light line inside and below it.
void DrawEtched(QPainter& p, const QRect& r) {
    p.setPen(kPanelShadow);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(kPanelLight);
    p.drawRect(r.adjusted(1, 1, 0, 0));
}
}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    QPalette p = palette();
    p.setColor(QPalette::Window, kPanel);
    setPalette(p);
}

QString GroupFrame::shownCaption() const {
    // The layout pads some captions with spaces; the frame pads every caption alike.
    return title().trimmed();
}

QRect GroupFrame::captionRect() const {
    const QString text = shownCaption();
    if (text.isEmpty()) return {};
    const QFontMetrics fm(font());
    QRect r(kCaptionIndent, 0, fm.horizontalAdvance(text), fm.height());
    const QRect start = r;
    for (bool moved = true; moved;) {
        moved = false;
        for (const QObject* o : children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (w == nullptr || w->isWindow()) continue;
            const QRect keepClear = w->geometry().adjusted(-kCaptionGap, 0, kCaptionGap, 0);
            if (keepClear.intersects(r)) {
                r.moveLeft(keepClear.right() + 1);
                moved = true;
            }
        }
    }
    // Nowhere clear along the top: the caption keeps its usual place.
    if (r.right() >= width() - kCaptionIndent) return start;
    return r;
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, palette().color(QPalette::Window));
    // Raised edge: light at the top and left, shadow at the bottom and right.
    p.setPen(kPanelLight);
    p.drawLine(all.topLeft(), all.topRight());
    p.drawLine(all.topLeft(), all.bottomLeft());
    p.setPen(kPanelShadow);
    p.drawLine(all.bottomLeft(), all.bottomRight());
    p.drawLine(all.topRight(), all.bottomRight());

    // Every frame's border runs through the middle of a caption's line, captioned or not, so
    // that frames side by side line up.
    const int top = QFontMetrics(font()).height() / 2;
    const QRect border = all.adjusted(kBorderInset, top, -kBorderInset, -kBorderInset);
    DrawEtched(p, border);

    const QRect caption = captionRect();
    if (caption.isEmpty()) return;
    // The border stops on either side of the caption.
    p.fillRect(
        QRect(caption.left() - kCaptionGap, border.top(), caption.width() + 2 * kCaptionGap, 2),
        palette().color(QPalette::Window));
    p.setPen(kPanelText);
    p.setFont(font());
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownCaption());
}

}  // namespace tarvik
