// The look of the real windows, measured with the fonts the program depends on: frame captions
// clear of the controls, the longest values inside their boxes, an over-long result drawn
// smaller but whole, and every text readable on what is behind it. Run at each scale factor
// the windows are checked at.

#include "ui/qt/look.h"

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTest>
#include <cmath>

#include "logic/layout.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/qt/group_frame.h"
#include "ui/qt/label.h"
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

}  // namespace tarvik

QTEST_MAIN(tarvik::LookTest)
#include "look_test.moc"
