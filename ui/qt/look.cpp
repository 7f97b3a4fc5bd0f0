/*
 * Measures the contrast of two colours and uses it to find a text colour that stands out from its
 * background. Readable() measures with Contrast(), blends with Mix() and stops at the first blend
 * that passes; ShownColor() calls it with the stricter minimum for coloured text. The control font
 * is built independently of this. The one thing kept between calls is the channel table, filled on
 * first use.
 */
#include "ui/qt/look.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace tarvik {

namespace {
// The sRGB channel values in linear light, worked out once: the contrast rule is applied to
// every coloured control while the window is built, up to fifty times each.
double Linear(int channel) {
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> linear{};
        for (std::size_t i = 0; i < linear.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return kLinear[static_cast<std::size_t>(std::clamp(channel, 0, 255))];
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
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21 either way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& fore, const QColor& back, double minimum) {
    if (Contrast(fore, back) >= minimum) return fore;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target = Contrast(black, back) >= Contrast(white, back) ? black : white;
    constexpr int kSteps = 50;
    for (int i = 1; i <= kSteps; ++i) {
        // Steps of 2 percent, smallest change first; step 50 is the target itself.
        const QColor c = Mix(fore, target, static_cast<double>(i) / kSteps);
        if (Contrast(c, back) >= minimum) return c;
    }
    // Reached when even the target falls short: on a back of luminance 0.18 black gives 0.23 /
    // 0.05 = 4.6, under a minimum of 7.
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
