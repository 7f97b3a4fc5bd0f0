#include "ui/qt/label.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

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
}

QRect Label::textRect() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool Label::shrinks() const {
    return !wordWrap() && !text().isEmpty() && pixmap().isNull();
}

QFont Label::shownFont() const {
    QFont f = font();
    if (!shrinks()) return f;
    const double nominal = f.pointSizeF();
    const int room = textRect().width();
    const auto widthAt = [&f, this](double points) {
        f.setPointSizeF(points);
        return QFontMetricsF(f).horizontalAdvance(text());
    };
    const double width = widthAt(nominal);
    if (width <= room || nominal <= 0) {
        f.setPointSizeF(nominal);
        return f;
    }
    // Proportional first; hinting does not scale exactly, so then down in small steps until
    // it fits and up again while the next size still fits.
    double points = std::max(kSmallestPoints, nominal * room / width);
    while (points > kSmallestPoints && widthAt(points) > room) points -= kShrinkStep;
    while (points + kShrinkStep < nominal && widthAt(points + kShrinkStep) <= room)
        points += kShrinkStep;
    f.setPointSizeF(std::max(kSmallestPoints, points));
    return f;
}

QString Label::shownText() const {
    if (!shrinks()) return text();
    const QFontMetricsF metrics(shownFont());
    const int room = textRect().width();
    if (metrics.horizontalAdvance(text()) <= room) return text();
    return metrics.elidedText(text(), Qt::ElideRight, room);
}

bool Label::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString shown = shownText();
        if (shown != text()) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
            return true;
        }
    }
    return QLabel::event(e);
}

void Label::paintEvent(QPaintEvent* e) {
    const QFont shown = shownFont();
    const QString caption = shownText();
    if (shown == font() && caption == text()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shown);
    style()->drawItemText(&p, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), caption, foregroundRole());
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
