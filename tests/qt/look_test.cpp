// The look of the real windows, measured with the fonts the program depends on: frame captions
// clear of the controls, the longest values inside their boxes, an over-long result drawn
// smaller but whole, and every text readable on what is behind it. Run at each scale factor
// the windows are checked at.

#include "ui/qt/look.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QtMath>
#include <cmath>

#include "logic/layout.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/qt/group_frame.h"
#include "ui/qt/label.h"
#include "ui/qt/panels_window.h"
#include "ui/running_window.h"

namespace tarvik {
namespace {

// The program as it runs: the window logic on the Qt window, played by script.
struct Program {
    QWidget* widget(Ctl c) const { return window.widget(c); }
    void showTransformerLayout() {
        if (window.width(Form::Tarvik) != kTransformerSize.width) window.userClick(Ctl::Trbutton);
    }

    RunningWindow<QtScriptWindow> running{kDefaultScreen};
    QtScriptWindow& window = running.window();
};

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The width a line edit lays its text out in: its contents less its 2-pixel margins.
int LineEditRoom(const QLineEdit* box) {
    QStyleOptionFrame panel;
    panel.initFrom(box);
    panel.rect = box->rect();
    panel.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, box)
                               .marginsRemoved(box->textMargins());
    constexpr int kHorizontalMargin = 2;
    return contents.width() - 2 * kHorizontalMargin;
}

// What a line edit needs to show `text` whole, without scrolling: the rounded advance and a
// pixel for the caret.
int LineEditNeeds(const QLineEdit* box, const QString& text) {
    constexpr int kCaret = 1;
    return qRound(QFontMetricsF(box->font()).horizontalAdvance(text)) + kCaret;
}

// The bounding box, in logical pixels, of the pixels of `image` within `area` that are darker
// than mid grey.
QRect InkBox(const QImage& image, const QRect& area) {
    const qreal ratio = image.devicePixelRatio();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint logical(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
            if (area.contains(logical) && qGray(image.pixel(x, y)) < 128)
                ink |= QRect(logical, QSize(1, 1));
        }
    return ink;
}

// The colour a text of `w` is drawn on: its own background when it fills one, else that of
// the frame or window it stands on.
QColor Behind(const QWidget* w) {
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow() || qobject_cast<const QGroupBox*>(p))
            return p->palette().color(p->backgroundRole());
    return {};
}

QString ContrastFailure(const QString& what, const QColor& fore, const QColor& back) {
    return QStringLiteral("%1: %2 on %3 has a contrast of %4")
        .arg(what, fore.name(), back.name())
        .arg(Contrast(fore, back), 0, 'f', 2);
}

// The part of its window a widget covers, as the window draws it, in device pixels.
QImage Shot(const QWidget* w) {
    QWidget* window = w->window();
    return window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).toImage();
}

// A focus indicator as drawn: the pixels that change by `kRingContrast` or more when `w` takes
// the focus form a closed ring around `subject` (in `w`'s pixels). `weakest` is the contrast
// at the weakest place along the ring: every point of its outline has a pixel in the ring's
// 2-pixel band with at least that contrast against what the unfocused window shows there.
struct Ring {
    double weakest = 0;
    bool surrounds = false;
    QString measured;
};
constexpr double kRingContrast = 3.0;

Ring MeasureRing(const QImage& unfocused, const QImage& focused, const QRect& subject) {
    const qreal ratio = focused.devicePixelRatio();
    const int w = focused.width();
    const int h = focused.height();
    std::vector<double> change(static_cast<std::size_t>(w) * h);
    QRect ring;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double c = Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y));
            change[static_cast<std::size_t>(y) * w + x] = c;
            if (c >= kRingContrast) ring |= QRect(x, y, 1, 1);
        }
    Ring r;
    if (ring.isEmpty()) {
        r.measured = QStringLiteral("no pixel changes by 3:1");
        return r;
    }
    const auto at = [&](int x, int y) { return change[static_cast<std::size_t>(y) * w + x]; };
    const int band = std::max(1, qRound(2 * ratio));
    r.weakest = 21;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        double top = 0, bottom = 0;
        for (int i = 0; i < band; ++i) {
            top = std::max(top, at(x, std::min(ring.top() + i, ring.bottom())));
            bottom = std::max(bottom, at(x, std::max(ring.bottom() - i, ring.top())));
        }
        r.weakest = std::min({r.weakest, top, bottom});
    }
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        double left = 0, right = 0;
        for (int i = 0; i < band; ++i) {
            left = std::max(left, at(std::min(ring.left() + i, ring.right()), y));
            right = std::max(right, at(std::max(ring.right() - i, ring.left()), y));
        }
        r.weakest = std::min({r.weakest, left, right});
    }
    const QRect logical(
        QPoint(qFloor(ring.left() / ratio), qFloor(ring.top() / ratio)),
        QPoint(qCeil((ring.right() + 1) / ratio) - 1, qCeil((ring.bottom() + 1) / ratio) - 1));
    r.surrounds = logical.contains(subject);
    r.measured = QStringLiteral("ring %1 around %2, weakest %3:1")
                     .arg(Describe(logical), Describe(subject))
                     .arg(r.weakest, 0, 'f', 2);
    return r;
}

// What the focus ring of `w` must enclose: an option button's caption, the whole of any
// other control but its outermost pixels.
QRect RingSubject(const QWidget* w) {
    if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(option);
        o.text = option->text();
        return option->style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &o, option);
    }
    return w->rect().adjusted(2, 2, -2, -2);
}

// How dark each glyph of `image` comes out against `back`: glyphs are runs of columns with
// ink; in each row of a glyph its darkest pixel is the core of the stroke that crosses the
// row, and the glyph counts with the median of those cores, so that thin or slanted strokes
// that antialiasing leaves lighter than the colour weigh in as much as full vertical stems.
std::vector<double> GlyphContrasts(const QImage& image, const QColor& back) {
    constexpr double kInk = 1.3;
    const auto contrast = [&](int x, int y) { return Contrast(image.pixelColor(x, y), back); };
    std::vector<double> glyphs;
    int first = -1;
    for (int x = 0; x <= image.width(); ++x) {
        bool ink = false;
        for (int y = 0; x < image.width() && y < image.height() && !ink; ++y)
            ink = contrast(x, y) >= kInk;
        if (ink && first < 0) first = x;
        if (ink || first < 0) continue;
        std::vector<double> cores;
        for (int y = 0; y < image.height(); ++y) {
            double core = 0;
            for (int gx = first; gx < x; ++gx) core = std::max(core, contrast(gx, y));
            if (core >= kInk) cores.push_back(core);
        }
        std::nth_element(cores.begin(), cores.begin() + cores.size() / 2, cores.end());
        glyphs.push_back(cores[cores.size() / 2]);
        first = -1;
    }
    return glyphs;
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsUseTheInstalledFont();
    void contrastFollowsWcag_data();
    void contrastFollowsWcag();
    void frameCaptionsClearEveryControl_data();
    void frameCaptionsClearEveryControl();
    void longestValuesFitTheirBoxes_data();
    void longestValuesFitTheirBoxes();
    void overlongResultIsDrawnSmallerAndWhole();
    void everyTextIsReadable_data();
    void everyTextIsReadable();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
    void overRangeStemsAreReadable();
    void noTextIsClipped();
    void unreadablyLongResultIsCutWithAnEllipsis();
    void panelsWindowIsWholeAndReadable();
    void readoutsAreInsetEvenly();
    void exportedPdfPagesAreWholeWithBoxedLabels();
};

void LookTest::controlsUseTheInstalledFont() {
    Program p;
    for (const Ctl c : {Ctl::W, Ctl::A1, Ctl::Frame3D1}) {
        const QFontInfo info(p.widget(c)->font());
        QVERIFY2(info.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(QStringLiteral("%1 resolves to %2")
                                .arg(QString::fromStdString(QualifiedName(c)), info.family())));
    }
}

void LookTest::contrastFollowsWcag_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white -> 21") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself -> 1")
        << QColor(0x4b, 0x55, 0x63) << QColor(0x4b, 0x55, 0x63) << 1.0;
    // The grey that just passes against white; order does not matter.
    QTest::newRow("white on #767676 -> 4.54")
        << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
    QTest::newRow("pure red on white -> 4.00") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
}

void LookTest::contrastFollowsWcag() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QCOMPARE(std::round(Contrast(a, b) * 100) / 100, ratio);
    QCOMPARE(Contrast(a, b), Contrast(b, a));
}

void LookTest::frameCaptionsClearEveryControl_data() {
    QTest::addColumn<bool>("transformer");
    // The layouts caption the first two frames differently.
    QTest::newRow("compact") << false;
    QTest::newRow("transformer") << true;
}

void LookTest::frameCaptionsClearEveryControl() {
    QFETCH(bool, transformer);
    Program p;
    if (transformer) p.showTransformerLayout();
    for (const ControlSpec& spec : kControls) {
        if (spec.kind != Kind::Frame) continue;
        const auto* frame = dynamic_cast<const GroupFrame*>(p.widget(spec.id));
        QVERIFY(frame != nullptr);
        const QString name = QString::fromStdString(QualifiedName(spec.id));
        const QString text = frame->title().trimmed();
        const QRect caption = frame->captionRect();
        if (text.isEmpty()) {
            QVERIFY2(caption.isEmpty(), qPrintable(name));
            continue;
        }
        // The caption's text as drawn: its whole advance and line height from where it starts.
        const QFontMetrics fm(frame->font());
        const QRect drawn(caption.topLeft(), QSize(fm.horizontalAdvance(text), fm.height()));
        QVERIFY2(caption.contains(drawn), qPrintable(name + Describe(caption) + Describe(drawn)));
        QVERIFY2(frame->rect().contains(drawn), qPrintable(name + Describe(drawn)));
        for (const QObject* o : frame->children()) {
            const auto* child = qobject_cast<const QWidget*>(o);
            if (child == nullptr) continue;
            QVERIFY2(!drawn.intersects(child->geometry()),
                     qPrintable(QStringLiteral("caption \"%1\" of %2 at %3 covers %4 at %5")
                                    .arg(text, name, Describe(drawn), child->objectName(),
                                         Describe(child->geometry()))));
        }
    }
}

void LookTest::longestValuesFitTheirBoxes_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("W at the power cap") << static_cast<int>(Ctl::W) << "999,999,999,999";
    QTest::newRow("A at its largest") << static_cast<int>(Ctl::A) << "99,999,999";
    QTest::newRow("V at its largest") << static_cast<int>(Ctl::V) << "999,999";
    QTest::newRow("V2 at its largest") << static_cast<int>(Ctl::V2) << "999,999";
    QTest::newRow("A1 at the range limit") << static_cast<int>(Ctl::A1) << "9,999,999,999";
    QTest::newRow("A2 at the range limit") << static_cast<int>(Ctl::A2) << "9,999,999,999";
    QTest::newRow("A2M at the range limit") << static_cast<int>(Ctl::A2M) << "9,999,999,999";
    // 10 MVA at 208 V and 0.5 %: I2 = 10,000,000 / (1.73 * 208) = 27,790, fault = I2 * 100 / 0.5
    // + 4 * I2; single-phase I2 = 10,000,000 / 208 and fault = 1.5 * I2 * 100 / 0.5 + 4 * I2.
    // Measured with thousands separators, wider than the plain number the label shows.
    QTest::newRow("Fault, 10 MVA three-phase at 208 V, 0.5 %")
        << static_cast<int>(Ctl::Fault) << "5,669,186";
    QTest::newRow("Fault, 10 MVA single-phase at 208 V, 0.5 %")
        << static_cast<int>(Ctl::Fault) << "14,615,384";
    QTest::newRow("Wzor, the longer formula")
        << static_cast<int>(Ctl::Wzor) << "I = P / (1.73 * U * PF)";
    QTest::newRow("VA, the widest unit") << static_cast<int>(Ctl::VA) << "VA";
    QTest::newRow("Label10, the fault unit") << static_cast<int>(Ctl::Label10) << "SCA";
    QTest::newRow("Fault, far beyond any transformer")
        << static_cast<int>(Ctl::Fault) << "99,999,999,999";
}

void LookTest::longestValuesFitTheirBoxes() {
    QFETCH(int, control);
    QFETCH(QString, text);
    Program p;
    p.showTransformerLayout();
    const QWidget* w = p.widget(static_cast<Ctl>(control));
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
        const int room = LineEditRoom(box);
        const int needs = LineEditNeeds(box, text);
        QVERIFY2(needs <= room, qPrintable(QStringLiteral("\"%1\" needs %2 px, the box has %3")
                                               .arg(text)
                                               .arg(needs)
                                               .arg(room)));
        return;
    }
    const auto* label = dynamic_cast<const Label*>(w);
    QVERIFY(label != nullptr);
    const double needs = QFontMetricsF(label->font()).horizontalAdvance(text);
    const int room = label->textRect().width();
    QVERIFY2(needs <= room, qPrintable(QStringLiteral("\"%1\" needs %2 px, the label has %3")
                                           .arg(text)
                                           .arg(needs, 0, 'f', 2)
                                           .arg(room)));
}

void LookTest::overlongResultIsDrawnSmallerAndWhole() {
    Program p;
    p.showTransformerLayout();
    auto* label = dynamic_cast<Label*>(p.widget(Ctl::A1));
    QVERIFY(label != nullptr);
    const std::string overlong = "999,999,999,999,999";
    p.window.setCaption(Ctl::A1, overlong);

    // The caption reads back whole; only the drawing is smaller.
    QCOMPARE(p.window.caption(Ctl::A1), overlong);
    const QFont shown = label->shownFont();
    QVERIFY(shown.pointSizeF() < label->font().pointSizeF());
    const QRect room = label->textRect();
    QVERIFY(QFontMetricsF(shown).horizontalAdvance(label->text()) <= room.width());

    // Drawn: the ink is as wide as the whole text in the smaller font (a digit cut off on the
    // left would make it narrower, the label's own font taller) and ends at the right edge.
    const QRect ink = InkBox(label->grab().toImage(), room);
    const QRectF text = QFontMetricsF(shown).tightBoundingRect(label->text());
    const QString measured = QStringLiteral("ink %1, text %2x%3")
                                 .arg(Describe(ink))
                                 .arg(text.width(), 0, 'f', 1)
                                 .arg(text.height(), 0, 'f', 1);
    QVERIFY2(ink.width() >= text.width() - 2, qPrintable(measured));
    QVERIFY2(ink.height() <= text.height() + 2, qPrintable(measured));
    QVERIFY2(ink.right() >= room.right() - 3, qPrintable(measured));

    // A caption that fits is drawn in the label's own font.
    p.window.setCaption(Ctl::A1, "12.5");
    QCOMPARE(label->shownFont(), label->font());
}

void LookTest::everyTextIsReadable_data() {
    QTest::addColumn<bool>("overRange");
    QTest::newRow("results in black") << false;
    // The logic marks a secondary current out of range in red.
    QTest::newRow("results marked out of range") << true;
}

void LookTest::everyTextIsReadable() {
    QFETCH(bool, overRange);
    Program p;
    p.showTransformerLayout();
    if (overRange) {
        p.window.setForeColor(Ctl::A2, kRed);
        p.window.setForeColor(Ctl::A2M, kRed);
    }
    p.window.userClick(Ctl::Command3D2);  // opens the About window
    QVERIFY(p.window.window(Form::About) != nullptr);

    for (const ControlSpec& spec : kControls) {
        const QWidget* w = p.widget(spec.id);
        if (w == nullptr || spec.kind == Kind::PictureBox || spec.kind == Kind::SpinButton)
            continue;
        const QString name = QString::fromStdString(QualifiedName(spec.id));
        const QPalette& pal = w->palette();
        std::vector<std::pair<QColor, QColor>> texts;  // fore, back
        switch (spec.kind) {
            case Kind::Label:
            case Kind::OptionButton:
                texts.emplace_back(pal.color(QPalette::WindowText), Behind(w));
                break;
            case Kind::Frame:
                texts.emplace_back(kPanelText, pal.color(QPalette::Window));
                break;
            case Kind::CommandButton:
                texts.emplace_back(pal.color(QPalette::ButtonText), pal.color(QPalette::Button));
                break;
            case Kind::TextBox:
                for (const auto group : {QPalette::Active, QPalette::Disabled}) {
                    texts.emplace_back(pal.color(group, QPalette::Text),
                                       pal.color(group, QPalette::Base));
                    texts.emplace_back(pal.color(group, QPalette::HighlightedText),
                                       pal.color(group, QPalette::Highlight));
                }
                break;
            default:
                break;
        }
        for (const auto& [fore, back] : texts)
            QVERIFY2(Contrast(fore, back) >= kMinContrast,
                     qPrintable(ContrastFailure(name, fore, back)));
    }
}

void LookTest::focusRingStandsOut_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("text box") << static_cast<int>(Ctl::V);
    QTest::newRow("command button on the window") << static_cast<int>(Ctl::Trbutton);
    QTest::newRow("command button on a panel") << static_cast<int>(Ctl::CommandSC);
    QTest::newRow("option button") << static_cast<int>(Ctl::TPh);
    QTest::newRow("spin button") << static_cast<int>(Ctl::VS);
    QTest::newRow("About's button") << static_cast<int>(Ctl::AboutCommand3);
}

void LookTest::focusRingStandsOut() {
    QFETCH(int, control);
    const Ctl c = static_cast<Ctl>(control);
    Program p;
    p.showTransformerLayout();
    if (Spec(c).form == Form::About) p.window.userClick(Ctl::Command3D2);
    QWidget* w = p.widget(c);
    QVERIFY(w != nullptr);
    QWidget* window = w->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    if (QWidget* held = QApplication::focusWidget()) held->clearFocus();
    const QImage unfocused = Shot(w);
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->hasFocus());
    const Ring ring = MeasureRing(unfocused, Shot(w), RingSubject(w));
    qInfo("%s", qPrintable(ring.measured));
    QVERIFY2(ring.surrounds, qPrintable(ring.measured));
    QVERIFY2(ring.weakest >= kRingContrast, qPrintable(ring.measured));
}

void LookTest::overRangeStemsAreReadable() {
    Program p;
    p.showTransformerLayout();
    for (const Ctl c : {Ctl::A2, Ctl::A2M}) {
        const auto* label = dynamic_cast<const Label*>(p.widget(c));
        QVERIFY(label != nullptr);
        p.window.setCaption(c, "1 4 7");
        p.window.setForeColor(c, kRed);
        const QImage shot = Shot(label);
        const qreal ratio = shot.devicePixelRatio();
        const QRect room = label->textRect();
        const QImage text = shot.copy(
            QRectF(QPointF(room.topLeft()) * ratio, QSizeF(room.size()) * ratio).toRect());
        const std::vector<double> glyphs = GlyphContrasts(text, kReadout);
        QCOMPARE(glyphs.size(), std::size_t{3});
        const double weakest = *std::min_element(glyphs.begin(), glyphs.end());
        const QString measured = QStringLiteral("%1: weakest glyph %2:1")
                                     .arg(QString::fromStdString(QualifiedName(c)))
                                     .arg(weakest, 0, 'f', 2);
        qInfo("%s", qPrintable(measured));
        QVERIFY2(weakest >= kMinContrast, qPrintable(measured));
    }
}

// Where a control's text is laid out and what that text needs there, in logical pixels; an
// empty room for a control without text.
struct TextPlace {
    QRectF room;
    QRectF needs;
};

TextPlace PlaceOfText(const QWidget* w) {
    if (const auto* label = dynamic_cast<const Label*>(w)) {
        if (label->text().isEmpty()) return {};
        const int flags =
            static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRectF room = label->textRect();
        return {room,
                QFontMetricsF(label->shownFont()).boundingRect(room, flags, label->shownText())};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(button);
        o.text = button->text();
        const bool option = qobject_cast<const QRadioButton*>(w) != nullptr;
        const QRectF room = button->style()->subElementRect(
            option ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &o, button);
        const int flags = option ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        return {room, QFontMetricsF(button->font()).boundingRect(room, flags, button->text())};
    }
    return {};
}

void LookTest::noTextIsClipped() {
    Program p;
    QStringList clipped;
    const auto check = [&p, &clipped](const QString& when) {
        for (const ControlSpec& spec : kControls) {
            const QWidget* w = p.widget(spec.id);
            if (w == nullptr || !w->isVisible()) continue;
            const auto [room, needs] = PlaceOfText(w);
            // A hundredth of a pixel for rounding in the fractional metrics.
            if (room.isEmpty() || room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(needs)) continue;
            clipped << QStringLiteral("%1 %2: needs %3x%4 at %5,%6, has %7x%8 at %9,%10")
                           .arg(when, QString::fromStdString(QualifiedName(spec.id)))
                           .arg(needs.width())
                           .arg(needs.height())
                           .arg(needs.x())
                           .arg(needs.y())
                           .arg(room.width())
                           .arg(room.height())
                           .arg(room.x())
                           .arg(room.y());
        }
    };
    check(QStringLiteral("compact"));
    p.showTransformerLayout();
    // Every text the hint panel shows, in both phases.
    const std::array<std::optional<Ctl>, 5> areas{std::nullopt, Ctl::Frame3D6, Ctl::ImpedFrame,
                                                  Ctl::SSFrame2, Ctl::Command1};
    for (const Ctl phase : {Ctl::TPh, Ctl::SPh}) {
        p.window.userClick(phase);
        p.window.userTick();
        // The short-circuit hint quotes Label6: as wide as a fault figure gets.
        p.window.setCaption(Ctl::Label6, "99,999,999,999");
        for (const auto& area : areas) {
            p.window.userMouse(area);
            check(QStringLiteral("%1 over %2")
                      .arg(QString::fromStdString(QualifiedName(phase)),
                           area ? QString::fromStdString(QualifiedName(*area))
                                : QStringLiteral("Tarvik")));
        }
    }
    p.window.userClick(Ctl::Command3D2);
    check(QStringLiteral("About"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void LookTest::unreadablyLongResultIsCutWithAnEllipsis() {
    Program p;
    p.showTransformerLayout();
    p.window.userPaste(Ctl::V2, "1E-300");
    p.window.userTick();
    const auto* label = dynamic_cast<const Label*>(p.widget(Ctl::A2));
    QVERIFY(label != nullptr);
    const QString whole = QString::fromStdString(p.window.caption(Ctl::A2));
    QVERIFY2(whole.size() > 300, qPrintable(whole));

    // Drawn at the smallest legible size: the leading digits, then an ellipsis, inside the box.
    QCOMPARE(label->text(), whole);
    const QFont shown = label->shownFont();
    QVERIFY2(QFontInfo(shown).pixelSize() >= 7, qPrintable(shown.toString()));
    const QString cut = label->shownText();
    QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(cut));
    QVERIFY2(cut.size() > 10 && whole.startsWith(cut.chopped(1)), qPrintable(cut));
    QVERIFY(QFontMetricsF(shown).horizontalAdvance(cut) <= label->textRect().width());

    // The whole text for whoever asks: the tooltip and the accessible name.
    QHelpEvent help(QEvent::ToolTip, label->rect().center(),
                    label->mapToGlobal(label->rect().center()));
    QCoreApplication::sendEvent(const_cast<Label*>(label), &help);
    QVERIFY(help.isAccepted());
    QCOMPARE(QToolTip::text(), whole);
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<Label*>(label));
    QVERIFY(accessible != nullptr);
    QVERIFY(accessible->text(QAccessible::Name).contains(whole));

    // A result that fits again is drawn whole and offers no tooltip.
    p.window.setCaption(Ctl::A2, "12.5");
    QCOMPARE(label->shownText(), QStringLiteral("12.5"));
    QHelpEvent again(QEvent::ToolTip, help.pos(), help.globalPos());
    QCoreApplication::sendEvent(const_cast<Label*>(label), &again);
    QVERIFY(!again.isAccepted());
}

// The window of the fault current at the panels with its widest figures: nothing cut off,
// nothing overlapping, every text at 4.5:1; and the main window's button to it clear of the
// controls around it.
void LookTest::panelsWindowIsWholeAndReadable() {
    Program p;
    p.showTransformerLayout();
    QPushButton* opener = p.window.panelsButton();
    QVERIFY(opener->isVisible());
    for (const ControlSpec& spec : kControls) {
        const QWidget* w = p.widget(spec.id);
        if (w == nullptr || !w->isVisible() || w == opener) continue;
        const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        QVERIFY2(!at.intersects(opener->geometry()),
                 qPrintable(QString::fromStdString(QualifiedName(spec.id))));
    }
    opener->click();
    PanelsWindow* panels = p.window.panels().window();
    QVERIFY(panels != nullptr);
    // A transformer point shows its third line; the first point's row is deepest in the tree.
    p.window.userPanelsChoose({PanelField::Kind, 2}, 1);
    for (std::uint16_t k = 2; k <= 4; ++k)
        p.window.userPanelsChoose({PanelField::FedFrom, k}, k - 1);

    // The widest texts each control shows.
    const auto widest = [panels] {
        panels->label({PanelField::Source, 0})
            ->setText(QStringLiteral(
                "99,999.999 kVA single-phase, 99,999.99 V secondary centre-tapped, 89.991 % "
                "impedance (nameplate 99.99 % less 10 %): 999,999,999 A line to line at the "
                "terminals (999,999,999 A line to neutral), from 1,000,000 A available at the "
                "999,999.99 V primary"));
        panels->label({PanelField::Motors, 0})
            ->setText(QStringLiteral("Motor contribution, added at every point: 4 × 100 % of "
                                     "99,999,999.99 A full-load = 399,999,999 A"));
        panels->label({PanelField::HeadFaultLN, 0})
            ->setText(QStringLiteral("To neutral: none (2-wire)"));
        panels->label({PanelField::HeadFault, 0})->setText(QStringLiteral("3-phase bolted, A"));
        panels->box({PanelField::Utility, 0})->setText(QStringLiteral("1,000,000"));
        panels->box({PanelField::MotorLoad, 0})->setText(QStringLiteral("100"));
        panels->box({PanelField::ServiceCurrent, 0})->setText(QStringLiteral("1,000,000"));
        // The boxes first: each edit shows the sheet's results anew.
        const auto inView = [panels](std::uint16_t k) {
            return panels->control({PanelField::Name, k}) != nullptr;
        };
        for (std::uint16_t k = 1; k <= kNewStudyPoints; ++k) {
            if (!inView(k)) continue;
            // A point name of the 40 characters the box takes is shown whole, at the depth
            // the list sets it in to.
            panels->box({PanelField::Name, k})
                ->setText(k == 1 ? QStringLiteral("Main switchboard MSB-1, north electrical")
                                 : QStringLiteral("Panel 2"));
            panels->box({PanelField::Length, k})->setText(QStringLiteral("10,000"));
            panels->combo({PanelField::Raceway, k})->setCurrentIndex(1);  // "PVC"
            panels->box({PanelField::XfRating, k})->setText(QStringLiteral("99,999"));
        }
        for (std::uint16_t k = 1; k <= kNewStudyPoints; ++k)
            if (inView(k))
                for (const PanelField f :
                     {PanelField::Fault, PanelField::FaultLN, PanelField::FaultM})
                    panels->label({f, k})->setText(QStringLiteral("999,999,999 A"));
    };

    QStringList faults;
    // Every control in view, whole (a point's row scrolled part of the way out is not), in the
    // window's coordinates.
    const auto check = [panels, &faults](const QString& part) {
        std::vector<std::pair<QString, QRect>> placed;
        for (QWidget* w : panels->controls()) {
            if (!w->isVisibleTo(panels) || w->visibleRegion() != QRegion(w->rect())) continue;
            const QString name = part + w->objectName();
            const QRect at(w->mapTo(panels, QPoint(0, 0)), w->size());
            for (const auto& [other, there] : placed)
                if (there.intersects(at)) faults << name + QStringLiteral(" overlaps ") + other;
            placed.emplace_back(name, at);
            if (!panels->rect().contains(at)) faults << name + QStringLiteral(" leaves the window");
            const QPalette& pal = w->palette();
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                const QRectF room = label->contentsRect();
                const int flags = static_cast<int>(label->alignment()) |
                                  (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QRectF needs =
                    QFontMetricsF(label->font()).boundingRect(room, flags, label->text());
                if (!label->text().isEmpty() &&
                    !room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(needs))
                    faults << QStringLiteral("%1 is cut: needs %2x%3, has %4x%5")
                                  .arg(name)
                                  .arg(needs.width())
                                  .arg(needs.height())
                                  .arg(room.width())
                                  .arg(room.height());
                const QColor back = label->property("result").toBool()
                                        ? QColor(0xf4, 0xf5, 0xf7)
                                        : pal.color(QPalette::Window);
                if (Contrast(pal.color(QPalette::WindowText), back) < kMinContrast)
                    faults << ContrastFailure(name, pal.color(QPalette::WindowText), back);
            } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
                if (combo->minimumSizeHint().width() > combo->width())
                    faults << QStringLiteral("%1 is too narrow for its items: %2 of %3")
                                  .arg(name)
                                  .arg(combo->width())
                                  .arg(combo->minimumSizeHint().width());
                if (Contrast(pal.color(QPalette::ButtonText), pal.color(QPalette::Button)) <
                    kMinContrast)
                    faults << ContrastFailure(name, pal.color(QPalette::ButtonText),
                                              pal.color(QPalette::Button));
            } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
                if (LineEditNeeds(box, box->text()) > LineEditRoom(box))
                    faults << QStringLiteral("%1 cannot show %2 whole: %3 of %4")
                                  .arg(name, box->text())
                                  .arg(LineEditRoom(box))
                                  .arg(LineEditNeeds(box, box->text()));
            } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
                const auto [room, needs] = PlaceOfText(button);
                if (!room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(needs))
                    faults << QStringLiteral("%1 is cut").arg(name);
            }
        }
    };
    panels->reveal({PanelField::Name, 1});  // the list from its top
    widest();
    check(QStringLiteral("transformer source: "));
    // The service's fields take the transformer's places.
    p.window.userPanelsChoose({PanelField::SourceKind, 0}, 1);
    widest();
    check(QStringLiteral("service: "));
    const auto [room, needs] = PlaceOfText(opener);
    if (!room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(needs))
        faults << QStringLiteral("PanelsButton is cut");
    // The boxes' own colours and marks, as the window's style sheet draws them.
    for (const auto& [fore, back] : {std::pair{QColor(Qt::black), QColor(Qt::white)},
                                     std::pair{QColor(0xa8, 0, 0), QColor(Qt::white)},
                                     std::pair{QColor(0x0b, 0x4f, 0x8a), QColor(Qt::white)}})
        if (Contrast(fore, back) < kMinContrast)
            faults << ContrastFailure(QStringLiteral("box"), fore, back);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The readouts' wells: edged alike on the left and the right (a border as thick, or none),
// and the digits, set against the right, kept off the well's edge by at least a pixel of
// readout at the scale. Measured on the rendering in device pixels, across the middle row and
// down the middle column.
void LookTest::readoutsAreInsetEvenly() {
    Program p;
    p.showTransformerLayout();
    p.window.userTick();
    QStringList uneven;
    for (const Ctl c : {Ctl::A1, Ctl::A2, Ctl::A2M, Ctl::Fault}) {
        const QImage shot = Shot(p.widget(c));
        const int w = shot.width();
        const int h = shot.height();
        const auto isReadout = [&shot](int x, int y) {
            return QColor(shot.pixel(x, y)) == kReadout;
        };
        // How many pixels from an edge along a line the readout starts.
        const auto border = [&isReadout](int from, int step, int length, auto at) {
            int n = 0;
            while (n < length && !isReadout(at(from + n * step).x(), at(from + n * step).y())) ++n;
            return n;
        };
        const auto row = [h](int x) { return QPoint(x, h / 2); };
        const auto column = [w](int y) { return QPoint(w / 2, y); };
        const int left = border(0, 1, w, row);
        const int right = border(w - 1, -1, w, row);
        const int top = border(0, 1, h, column);
        const int bottom = border(h - 1, -1, h, column);
        // The rightmost column inside the border with a dark pixel of a digit.
        int ink = -1;
        for (int x = w - 1 - right; x >= left && ink < 0; --x)
            for (int y = top; y < h - bottom; ++y)
                if (qGray(shot.pixel(x, y)) < 128) {
                    ink = x;
                    break;
                }
        const int gap = w - right - 1 - ink;
        const int pixel = qCeil(shot.devicePixelRatio());
        if (left != right || ink < 0 || gap < pixel)
            uneven << QStringLiteral("%1: border %2 left, %3 right; digits %4 off the right")
                          .arg(QString::fromStdString(QualifiedName(c)))
                          .arg(left)
                          .arg(right)
                          .arg(gap);
    }
    QVERIFY2(uneven.isEmpty(), qPrintable(uneven.join(QStringLiteral("; "))));
}

namespace {
// The longest runs of dark pixels across row `y` of `page`, from `left` to `right`: where a
// box's edge or a rule lies.
QList<int> DarkRuns(const QImage& page, int y) {
    QList<int> runs;
    int run = 0;
    for (int x = 0; x <= page.width(); ++x) {
        if (x < page.width() && qGray(page.pixel(x, y)) < 160) {
            ++run;
        } else if (run > 0) {
            runs.append(run);
            run = 0;
        }
    }
    return runs;
}
}  // namespace

// The pages of the exported PDF of the published walk, drawn as poppler draws them: each page
// whole within its margins (nothing runs off an edge), its number in its foot; the failing
// point in red; each of the three labels in a box of its own, two to a row, a box's top and
// bottom edges as wide as half the text block.
void LookTest::exportedPdfPagesAreWholeWithBoxedLabels() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    Program p;
    p.window.userOpenStudy(TARVIK_STUDY_FILES "/warehouse.tarvik");
    QVERIFY(p.window.takeMessages().empty());
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/warehouse.pdf");
    p.window.userExport(pdf.toStdString());
    QVERIFY(p.window.takeMessages().empty());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf,
                  out.path() + QStringLiteral("/page")});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    QVERIFY2(render.readAllStandardError().isEmpty(), "poppler warned of the page");
    QList<QImage> pages;
    for (int k = 1;; ++k) {
        const QImage page(out.path() + QStringLiteral("/page-%1.png").arg(k));
        if (page.isNull()) break;
        pages.append(page);
    }
    QVERIFY(!pages.isEmpty());

    // The text block's margins, in points (one a pixel at 72 dots an inch).
    constexpr int kMargin = 54;
    constexpr int kEdge = 18;  // nothing within a quarter inch of any edge
    int red = 0, boxEdges = 0;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QImage& page = pages[k];
        QCOMPARE(page.size(), QSize(612, 792));  // US Letter at 72 dots an inch: one a point
        int inkAtEdge = 0, inkInFoot = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                const bool ink = qGray(c.rgb()) < 200;
                if (ink && (x < kEdge || y < kEdge || x >= page.width() - kEdge ||
                            y >= page.height() - kEdge))
                    ++inkAtEdge;
                // "Page k of n" at the right of the foot, below the text block.
                if (ink && y > page.height() - kMargin && x > page.width() - kMargin - 60)
                    ++inkInFoot;
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
            }
        QVERIFY2(inkAtEdge == 0, qPrintable(QStringLiteral("page %1").arg(k + 1)));
        QVERIFY2(inkInFoot > 20, qPrintable(QStringLiteral("page %1 has no number").arg(k + 1)));
    }
    // The failing third point: its box and "FAILS, 131 %" in the diagram, its verdict in the
    // table, its calculation.
    QVERIFY2(red > 150, qPrintable(QString::number(red)));
    // The labels stand on the last page: each box's top and bottom edge is a dark run as wide
    // as a label (half the text block, less the gap between two), and no longer.
    const QImage& last = pages.back();
    constexpr int kLabelWidth = (612 - 2 * kMargin - 18) / 2;
    for (int y = kMargin; y < last.height() - kMargin; ++y)
        for (const int run : DarkRuns(last, y))
            boxEdges += run >= kLabelWidth - 2 && run <= kLabelWidth + 3;
    // Three boxes, a top and a bottom each (an edge may take two rows of pixels).
    QVERIFY2(boxEdges >= 6 && boxEdges <= 12, qPrintable(QString::number(boxEdges)));
}

}  // namespace tarvik

QTEST_MAIN(tarvik::LookTest)
#include "look_test.moc"
