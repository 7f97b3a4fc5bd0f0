#include "ui/qt/label.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "ui/qt/accessible_interface.h"
#include "ui/qt/plain_tooltip.h"

namespace tarvik {

namespace {
// Sizes are tried in steps of this many points below the one that measures just too wide.
constexpr double kShrinkStep = 0.25;
// About 7 pixels at 96 dots per inch: the smallest size a digit is still legible in.
constexpr double kSmallestPoints = 5.25;
}  // namespace

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // No extra indent beside a frame: the text uses the whole width.
    setIndent(0);
    RenewAccessibleInterface(this);
}

QRect Label::textRect() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool Label::shrinks() const {
    return !text().isEmpty() && pixmap().isNull();
}

int Label::textFlags() const {
    const int align = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    return wordWrap() ? align | Qt::TextWordWrap : align | Qt::TextSingleLine;
}

QFont Label::shownFont() const {
    QFont f = font();
    const double nominal = f.pointSizeF();
    if (!shrinks() || nominal <= 0) return f;
    const QRect room = textRect();
    // The width of a single line, the height of wrapped lines.
    const auto fitsAt = [&f, &room, this](double points) {
        f.setPointSizeF(points);
        const QFontMetricsF metrics(f);
        if (!wordWrap()) return metrics.horizontalAdvance(text()) <= room.width();
        const QRectF needs = metrics.boundingRect(QRectF(room), textFlags(), text());
        return needs.height() <= room.height() && needs.width() <= room.width();
    };
    if (fitsAt(nominal)) return f;
    // A single line starts at the proportional size; hinting does not scale exactly, so then
    // down in small steps until it fits and up again while the next size still fits.
    double points = nominal;
    if (!wordWrap()) {
        f.setPointSizeF(nominal);
        const double width = QFontMetricsF(f).horizontalAdvance(text());
        points = std::max(kSmallestPoints, nominal * room.width() / width);
    }
    while (points > kSmallestPoints && !fitsAt(points)) points -= kShrinkStep;
    while (points + kShrinkStep < nominal && fitsAt(points + kShrinkStep)) points += kShrinkStep;
    f.setPointSizeF(std::max(kSmallestPoints, points));
    return f;
}

QString Label::textIn(const QFont& shown) const {
    if (!shrinks() || wordWrap()) return text();
    const QFontMetricsF metrics(shown);
    const int room = textRect().width();
    if (metrics.horizontalAdvance(text()) <= room) return text();
    return metrics.elidedText(text(), Qt::ElideRight, room);
}

QString Label::shownText() const {
    return textIn(shownFont());
}

bool Label::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString shown = shownText();
        if (shown != text()) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), PlainToolTip(text()),
                               this);
            return true;
        }
    }
    return QLabel::event(e);
}

void Label::paintEvent(QPaintEvent* e) {
    const QFont shown = shownFont();
    const QString caption = textIn(shown);
    if (shown == font() && caption == text()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shown);
    style()->drawItemText(&p, textRect(), textFlags(), palette(), isEnabled(), caption,
                          foregroundRole());
}

void Label::mousePressEvent(QMouseEvent* e) {
    if (onClick) {
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    if (onClick && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        onClick();
        e->accept();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

}  // namespace tarvik
