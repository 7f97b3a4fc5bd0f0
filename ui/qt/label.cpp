#include "ui/qt/label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace tarvik {

namespace {
// Sizes are tried in steps of this many points below the one that measures just too wide.
constexpr double kShrinkStep = 0.25;
constexpr double kSmallestPoints = 4;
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
    double points = nominal * room / width;
    while (points > kSmallestPoints && widthAt(points) > room) points -= kShrinkStep;
    while (points + kShrinkStep < nominal && widthAt(points + kShrinkStep) <= room)
        points += kShrinkStep;
    f.setPointSizeF(points);
    return f;
}

void Label::paintEvent(QPaintEvent* e) {
    const QFont shown = shownFont();
    if (shown == font()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shown);
    style()->drawItemText(&p, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), text(), foregroundRole());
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
