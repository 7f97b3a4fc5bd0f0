#include "ui/qt/look.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor Mix(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}
}  // namespace

double RelativeLuminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& fore, const QColor& back, double minimum) {
    if (Contrast(fore, back) >= minimum) return fore;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target = Contrast(black, back) >= Contrast(white, back) ? black : white;
    constexpr int kSteps = 50;
    for (int i = 1; i <= kSteps; ++i) {
        const QColor c = Mix(fore, target, static_cast<double>(i) / kSteps);
        if (Contrast(c, back) >= minimum) return c;
    }
    return target;
}

QColor ShownColor(Rgb color, const QColor& back) {
    return Readable(QColor(color.r, color.g, color.b), back, kColoredTextContrast);
}

QFont ControlFont(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace tarvik
