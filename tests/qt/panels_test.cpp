// The window of the fault current at the panels on the real toolkit: how the keyboard reaches
// it from the main window, how it closes, what it shows of the main window's logic, and the
// printed record read back from a PDF.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "logic/main_form.h"
#include "logic/panels_layout.h"
#include "report/panels_pdf.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/qt/panels_window.h"
#include "ui/qt/points_list.h"
#include "ui/qt/record_printer.h"
#include "ui/qt/typed_choice_box.h"
#include "ui/running_window.h"
#include "ui/spoken_results.h"

namespace tarvik {
namespace {

using Running = RunningWindow<QtScriptWindow>;

void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void Wide(QtScriptWindow& w) {
    w.userClick(Ctl::Trbutton);
}

// 300 kVA single-phase, 240 V secondary, 2.7 %: 46,296 A line to line at the terminals.
void EnterTransformer(QtScriptWindow& w) {
    Wide(w);
    w.userClick(Ctl::SPh);
    w.userPaste(Ctl::V2, "240");
    w.userPaste(Ctl::W, "300000");
    w.userPaste(Ctl::Imped, "2.7");
    for (int i = 0; i < 3; ++i) w.userTick();
}

// The study's own source: 3.6 kVA three-phase at 208 V and 2 %, the main window's first
// figures: 477 A at the end of 100 ft of 1/0 AWG copper in steel.
void UseSmallTransformer(QtScriptWindow& w) {
    w.userPanelsPaste({PanelField::SrcRating, 0}, "3.6");
    w.userPanelsPaste({PanelField::SrcPrimary, 0}, "208");
    w.userPanelsPaste({PanelField::SrcSecondary, 0}, "208");
    w.userPanelsPaste({PanelField::SrcImpedance, 0}, "2");
}

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonIsTheLastTabStopOfTheWideLayoutOnly();
    void shortcutsWorkFromEitherLayout();
    void escapeAndTheMainWindowCloseIt();
    void takesTheMainWindowsTransformerWhenAsked();
    void printedRecordDrawsThePdfsPages();
    void screenReaderNamesEveryFieldByItsPoint();
    void typedSizeChoosesThatSizeOrNothing();
    void manyPointsAreDrawnByAFewRows();
    void tabScrollsTheNextPointIntoView();
    void opensWholeOnALaptopScreen();
    void removingAFeederAsksFirst();
    void aMovedPointTakesTheFocusWithIt();
    void showsTheSourceFieldsOfItsKind();
    void opensWithTheKeyboardOnItsFirstBox();
};

// Tab reaches the button after every other stop and goes on to the first; Shift+Tab the
// other way round. The button holds the focus as any other control of the main window does.
void PanelsTest::buttonIsTheLastTabStopOfTheWideLayoutOnly() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    QWidget* main = w.window(Form::Tarvik);
    Activate(main);
    QVERIFY(!w.panelsButton()->isVisible());
    w.userFocus(Ctl::Command3D1);
    QTest::keyClick(w.widget(Ctl::Command3D1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.widget(Ctl::V));

    Wide(w);
    QVERIFY(w.panelsButton()->isVisible());
    w.userFocus(Ctl::CommandSC);
    QTest::keyClick(w.widget(Ctl::CommandSC), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.panelsButton());
    QCOMPARE(w.focusHolder(), std::optional<Ctl>(Ctl::PanelsButton));
    w.userTick();  // a tick does not take the keyboard back
    QCOMPARE(QApplication::focusWidget(), w.panelsButton());
    QTest::keyClick(w.panelsButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.widget(Ctl::V));
    QTest::keyClick(w.widget(Ctl::V), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.panelsButton());
    QTest::keyClick(w.panelsButton(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.widget(Ctl::CommandSC));

    QTest::keyClick(w.widget(Ctl::CommandSC), Qt::Key_Tab);
    QTest::keyClick(w.panelsButton(), Qt::Key_Return);
    QVERIFY(w.panelsOpen());
    QVERIFY(w.panels().window() != nullptr);
}

void PanelsTest::shortcutsWorkFromEitherLayout() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    Activate(w.window(Form::Tarvik));
    QTest::keyClick(w.widget(Ctl::V), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.panelsOpen());
    // The key filter never saw the shortcut as a character: V keeps its text.
    QCOMPARE(w.textOf(Ctl::V), std::string("208"));
    w.userPanelsClick({PanelField::Close, 0});
    QVERIFY(!w.panelsOpen());

    w.userTick();
    Activate(w.window(Form::Tarvik));
    QTest::keyClick(w.widget(Ctl::V), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.clipboardText(),
             std::string("3 - Phase; System Voltage 208 V; Current 10.0 A; Power Factor 1; "
                         "Power 3,598 VA; 125% of Current 12.5 A"));
    QCOMPARE(w.spoken(), std::string(kResultsCopiedSaid));
}

void PanelsTest::escapeAndTheMainWindowCloseIt() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    QPointer<PanelsWindow> panels = w.panels().window();
    QVERIFY(panels);
    QTest::keyClick(panels->box({PanelField::Length, 1}), Qt::Key_Escape);
    QVERIFY(!w.panelsOpen());
    QTRY_VERIFY(!panels);  // deleted once closed

    w.userShortcut(MainShortcut::OpenPanels);
    panels = w.panels().window();
    w.window(Form::Tarvik)->close();
    QVERIFY(!w.panelsOpen());
    QTRY_VERIFY(!panels);
}

// The study takes the main window's transformer when the window first opens and when the user
// asks (Take from main window), and never writes into the main window; a change of the main
// window in between leaves the study as it was. The inputs typed stay across closing and
// opening.
void PanelsTest::takesTheMainWindowsTransformerWhenAsked() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    EnterTransformer(w);
    w.userClick(Ctl::PanelsButton);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    QCOMPARE(panels->label({PanelField::Source, 0})->text(),
             QStringLiteral("300 kVA single-phase, 240 V secondary centre-tapped, 2.7 % impedance: "
                            "46,296 A "
                            "line to line at the terminals (69,444 A line to neutral)"));
    w.userPanelsType({PanelField::Length, 1}, U'9');
    QCOMPARE(panels->label({PanelField::Length, 1}), nullptr);
    const QString before = panels->label({PanelField::Fault, 1})->text();
    QVERIFY(!before.isEmpty());

    w.userPaste(Ctl::Imped, "5");
    w.userTick();
    QCOMPARE(panels->label({PanelField::Fault, 1})->text(), before);
    QCOMPARE(w.textOf(Ctl::W), std::string("300,000"));
    w.userPanelsClick({PanelField::TakeFromMain, 0});
    QVERIFY(panels->label({PanelField::Fault, 1})->text() != before);
    QVERIFY(panels->label({PanelField::Source, 0})->text().contains(QStringLiteral("5 %")));
    QCOMPARE(panels->box({PanelField::SrcImpedance, 0})->text(), QStringLiteral("5"));
    QCOMPARE(w.textOf(Ctl::W), std::string("300,000"));

    // A bad value marks the box for the eye and for a screen reader.
    w.userPanelsType({PanelField::Sets, 1}, U'x');
    QLineEdit* sets = panels->box({PanelField::Sets, 1});
    QVERIFY(sets->property("invalid").toBool());
    QVERIFY(sets->accessibleDescription().contains(QStringLiteral("whole number")));
    QCOMPARE(panels->label({PanelField::Fault, 1})->text(), QString());

    w.userPanelsClick({PanelField::Close, 0});
    w.userClick(Ctl::PanelsButton);
    QCOMPARE(w.panels().window()->box({PanelField::Sets, 1})->text(), QStringLiteral("1x"));
    QCOMPARE(w.panels().window()->box({PanelField::Length, 1})->text(), QStringLiteral("9"));
}

namespace {
// The pages of a PDF file as grey images at a few dots an inch, from poppler's pdftoppm.
QList<QImage> PagesOf(const QString& pdf, const QString& folder, const QString& name) {
    QProcess render;
    const QString stem = folder + u'/' + name;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"), pdf, stem});
    if (!render.waitForFinished() || render.exitCode() != 0) return {};
    QList<QImage> pages;
    for (int k = 1;; ++k) {
        const QImage page(stem + QStringLiteral("-%1.pgm").arg(k));
        if (page.isNull()) break;
        pages.append(page.convertToFormat(QImage::Format_Grayscale8));
    }
    return pages;
}

// How much ink each band of kBand rows and each of kBand columns of a grey page holds, the
// rows first: where its blocks of text, its rules and its boxes are. Bands, not single rows:
// the printer's image and the PDF's own drawing of a text may lie a pixel apart.
constexpr int kBand = 6;
QList<double> InkProfile(const QImage& page) {
    const int rows = page.height() / kBand + 1;
    QList<double> profile(rows + page.width() / kBand + 1, 0);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const int ink = 255 - qGray(page.pixel(x, y));
            profile[y / kBand] += ink;
            profile[rows + x / kBand] += ink;
        }
    return profile;
}

// The correlation of two profiles of one length: 1 when they rise and fall together.
double Correlation(const QList<double>& a, const QList<double>& b) {
    const auto n = static_cast<double>(a.size());
    double meanA = 0, meanB = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        meanA += a[i] / n;
        meanB += b[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}
}  // namespace

// Print draws the pages of the record's PDF: printed to a PDF file on Letter paper, it has as
// many pages as the exported PDF, each the same picture (the text itself is read back from the
// exported PDF by tests/report/check-panels-pdf).
void PanelsTest::printedRecordDrawsThePdfsPages() {
    PanelsSheet sheet;
    sheet.takeSource({.phase = Phase::Single,
                      .primaryVolts = 7200,
                      .secondaryVolts = 240,
                      .ratingVA = 300'000,
                      .impedancePercent = 2.7});
    sheet.setText({PanelField::Name, 1}, "Service <main>");
    sheet.setText({PanelField::Length, 1}, "150");
    sheet.setText({PanelField::Length, 2}, "40");
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(printed);
    QVERIFY(PrintRecord(printer, sheet, "2026-12-14"));

    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    QFile file(exported);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string bytes = PanelsPdf(sheet, "2026-12-14", kPanelsCaption);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();

    const QList<QImage> printedPages = PagesOf(printed, dir.path(), QStringLiteral("printed"));
    const QList<QImage> exportedPages = PagesOf(exported, dir.path(), QStringLiteral("exported"));
    QVERIFY2(!exportedPages.isEmpty(), "pdftoppm (poppler-utils) did not run");
    QCOMPARE(printedPages.size(), exportedPages.size());
    // The printer's copy is an image, compressed by the printer's PDF writer: compared by
    // where the ink lies, band by band (a page with another's content scores under 0.2).
    for (qsizetype k = 0; k < printedPages.size(); ++k) {
        QCOMPARE(printedPages[k].size(), exportedPages[k].size());
        const QList<double> exportedInk = InkProfile(exportedPages[k]);
        QVERIFY(*std::max_element(exportedInk.begin(), exportedInk.end()) > 0);
        const double same = Correlation(InkProfile(printedPages[k]), exportedInk);
        QVERIFY2(
            same > 0.7,
            qPrintable(QStringLiteral("page %1 is drawn otherwise (%2)").arg(k + 1).arg(same)));
    }
}

// Each field says its point and column; a box's text reads as one run and one line, so a
// screen reader reads its whole value; a combo box's name is not its item.
void PanelsTest::screenReaderNamesEveryFieldByItsPoint() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(panels)->role(), QAccessible::Window);
    UseSmallTransformer(w);

    QAccessibleInterface* name =
        QAccessible::queryAccessibleInterface(panels->box({PanelField::Name, 2}));
    QCOMPARE(name->role(), QAccessible::EditableText);
    QCOMPARE(name->text(QAccessible::Name), QStringLiteral("Point 2 name"));
    QAccessibleTextInterface* text = name->textInterface();
    QVERIFY(text != nullptr);
    int start = -1, end = -1;
    text->attributes(3, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 7));  // "Point 2", one run
    QCOMPARE(text->textAtOffset(7, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("Point 2"));

    QAccessibleInterface* size =
        QAccessible::queryAccessibleInterface(panels->combo({PanelField::Size, 3}));
    QCOMPARE(size->role(), QAccessible::ComboBox);
    QCOMPARE(size->text(QAccessible::Name), QStringLiteral("Point 3 conductor size, AWG or kcmil"));
    QCOMPARE(size->text(QAccessible::Value), QStringLiteral("1/0 AWG"));

    // An assistive tool's edit is an edit like any: the results follow.
    QAccessibleInterface* length =
        QAccessible::queryAccessibleInterface(panels->box({PanelField::Length, 1}));
    length->editableTextInterface()->insertText(0, QStringLiteral("100"));
    QCOMPARE(w.panelsTextOf({PanelField::Fault, 1}), std::string("477 A"));
}

// Real keys typed into a closed size box (Qt would search on from the item shown: "6" over
// "1/0 AWG" would land on "600 kcmil"), and into its open list. What a screen reader reads as
// the box's value and the results follow the choice.
void PanelsTest::typedSizeChoosesThatSizeOrNothing() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    Activate(panels);
    UseSmallTransformer(w);
    w.userPanelsPaste({PanelField::Length, 1}, "100");
    auto* size = dynamic_cast<TypedChoiceBox*>(panels->combo({PanelField::Size, 1}));
    QVERIFY(size != nullptr);
    size->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(size);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"6", "6 AWG"},         {"10", "10 AWG"},    {"4", "4 AWG"},
        {"600", "600 kcmil"},   {"60", "600 kcmil"},  // no size: kept
        {"1/0 awg", "1/0 AWG"},                       // its space typed, not opening the list
        {"1/", "1/0 AWG"},
    };
    for (const auto& c : cases) {
        size->list()->endBurst();  // the keyboard rested
        QTest::keyClicks(size, QString::fromLatin1(c.typed));
        QCOMPARE(size->currentText(), QString::fromLatin1(c.shown));
        QCOMPARE(spoken->text(QAccessible::Value), QString::fromLatin1(c.shown));
        QVERIFY(!size->view()->isVisible());
    }
    QCOMPARE(w.panelsTextOf({PanelField::Fault, 1}), std::string("477 A"));
    size->list()->endBurst();
    QTest::keyClicks(size, QStringLiteral("6"));
    QCOMPARE(w.panelsTextOf({PanelField::Fault, 1}), std::string("426 A"));

    // In the open list the typed size is highlighted, and Return chooses it.
    size->list()->endBurst();
    size->showPopup();
    QVERIFY(size->view()->isVisible());
    QTest::keyClicks(size->view(), QStringLiteral("4/0"));
    QCOMPARE(size->view()->currentIndex().data().toString(), QStringLiteral("4/0 AWG"));
    QTest::keyClick(size->view(), Qt::Key_Return);
    QCOMPARE(size->currentText(), QStringLiteral("4/0 AWG"));
}

// 200 points, added with the window's own button: a few rows draw them, however far the list
// scrolls, and a row scrolled to shows its point's texts and names.
void PanelsTest::manyPointsAreDrawnByAFewRows() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    for (int k = kNewStudyPoints; k < 200; ++k) w.userPanelsClick({PanelField::AddPoint, 0});
    QCOMPARE(w.panelsPoints(), 200);
    constexpr int kFewRows = 40;
    const auto fewWidgets = [panels] {
        return panels->findChildren<QLineEdit*>().size() <
               static_cast<qsizetype>(kFewRows * kPointFields.size());
    };
    QVERIFY(panels->pointsList()->rows().size() < std::size_t{kFewRows});
    QVERIFY(fewWidgets());

    w.userPanelsPaste({PanelField::Name, 149}, "Panel 149");
    w.userPanelsPaste({PanelField::Length, 150}, "75");
    QVERIFY(panels->control({PanelField::Name, 2}) == nullptr);  // scrolled away
    QVERIFY(panels->pointsList()->rows().size() < std::size_t{kFewRows});
    QVERIFY(fewWidgets());
    QLineEdit* length = panels->box({PanelField::Length, 150});
    QVERIFY(length != nullptr);
    QVERIFY(length->isVisibleTo(panels));
    QVERIFY(!length->visibleRegion().isEmpty());
    QCOMPARE(length->text(), QStringLiteral("75"));
    QCOMPARE(length->objectName(), QStringLiteral("Length150"));
    QCOMPARE(QAccessible::queryAccessibleInterface(length)->text(QAccessible::Name),
             QStringLiteral("Point 150 length in feet"));
    QCOMPARE(panels->box({PanelField::Name, 150})->text(), QStringLiteral("Point 150"));
    QCOMPARE(panels->combo({PanelField::FedFrom, 150})->currentText(),
             QStringLiteral("149. Panel 149"));
    QCOMPARE(panels->combo({PanelField::FedFrom, 150})->count(), 150);

    // Back to the top: the first points' texts again, in the same few rows.
    QCOMPARE(panels->reveal({PanelField::Name, 1}) != nullptr, true);
    QCOMPARE(panels->box({PanelField::Name, 1})->text(), QStringLiteral("Point 1"));
    QVERIFY(panels->control({PanelField::Length, 150}) == nullptr);
    QVERIFY(panels->pointsList()->rows().size() < std::size_t{kFewRows});
}

// Tab from the last row in view goes on to the next point's name, scrolled into view, and
// Shift+Tab comes back; the list never loses the focused point while it scrolls.
void PanelsTest::tabScrollsTheNextPointIntoView() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    for (int i = 0; i < 20; ++i) w.userPanelsClick({PanelField::AddPoint, 0});
    Activate(panels);
    panels->reveal({PanelField::Name, 1});
    // The last point whose row is whole in view.
    int last = 0;
    for (std::uint16_t k = 1; k <= w.panelsPoints(); ++k) {
        const QWidget* name = panels->control({PanelField::Name, k});
        const QWidget* remove = panels->control({PanelField::Remove, k});
        if (name != nullptr && remove != nullptr &&
            name->visibleRegion() == QRegion(name->rect()) &&
            remove->visibleRegion() == QRegion(remove->rect()))
            last = k;
    }
    QVERIFY(last >= 2);
    const auto k = static_cast<std::uint16_t>(last);
    const auto next = static_cast<std::uint16_t>(last + 1);
    QWidget* remove = panels->control({PanelField::Remove, k});
    remove->setFocus(Qt::TabFocusReason);
    QTest::keyClick(remove, Qt::Key_Tab);
    QWidget* name = panels->control({PanelField::Name, next});
    QVERIFY(name != nullptr);
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->visibleRegion(), QRegion(name->rect()));
    QTest::keyClick(name, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::Remove, k}));
    // Tab along one row walks its inputs, then its buttons.
    QWidget* first = panels->control({PanelField::Name, k});
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::FedFrom, k}));
}

// Opened, the window has its table's size, which on a 1366 × 768 screen leaves room for its
// title bar (about 30 pixels); made taller, the list of points takes the extra height; it
// keeps its least size.
void PanelsTest::opensWholeOnALaptopScreen() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    constexpr int kTitleBar = 30, kBorder = 2;
    QCOMPARE(panels->size(), QSize(974, 672));
    QVERIFY(panels->width() + 2 * kBorder <= 1366);
    QVERIFY(panels->height() + kTitleBar + kBorder <= 768);
    QCOMPARE(panels->minimumSize(), QSize(640, 480));
    // Its lowest control, the Close button, inside the window.
    const QWidget* close = panels->control({PanelField::Close, 0});
    QVERIFY(panels->rect().contains(QRect(close->mapTo(panels, QPoint(0, 0)), close->size())));

    const int listHeight = panels->pointsList()->height();
    panels->resize(974, 772);
    QCOMPARE(panels->pointsList()->height(), listHeight + 100);
    QVERIFY(panels->rect().contains(QRect(close->mapTo(panels, QPoint(0, 0)), close->size())));
    panels->resize(640, 480);
    QVERIFY(panels->pointsList()->height() > 0);
    QVERIFY(panels->height() >= 480);
}

// A point that feeds others is removed only once the user says so in the box the window asks
// in; one that feeds none goes at once. The question's title is the window's.
void PanelsTest::removingAFeederAsksFirst() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    QVERIFY(w.panels().window() != nullptr);
    w.takeMessages();
    const struct {
        const char* why;
        std::uint16_t point;
        std::optional<UnsavedAnswer> answer;
        int pointsAfter;
        std::size_t asked;
    } cases[] = {
        {"feeds point 3, kept on Cancel", 2, UnsavedAnswer::Cancel, kNewStudyPoints, 1},
        {"feeds point 3, removed without an answer", 2, std::nullopt, kNewStudyPoints - 1, 1},
        {"the last point feeds none", kNewStudyPoints - 1, std::nullopt, kNewStudyPoints - 2, 0},
    };
    for (const auto& c : cases) {
        if (c.answer) w.answerNextQuestion(*c.answer);
        w.userPanelsClick({PanelField::Remove, c.point});
        QVERIFY2(w.panelsPoints() == c.pointsAfter, c.why);
        const std::vector<ShownMessage> asked = w.takeMessages();
        QVERIFY2(asked.size() == c.asked, c.why);
        for (const ShownMessage& m : asked) {
            QCOMPARE(m.title, std::string(kPanelsCaption));
            QCOMPARE(m.icon, Icon::Question);
        }
    }
}

// A point moved up takes the focus with it, on the button pressed at its new place; a move
// refused (a point would stand above its feeder) is told and moves nothing.
void PanelsTest::aMovedPointTakesTheFocusWithIt() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    Activate(panels);
    w.userPanelsChoose({PanelField::FedFrom, 3}, 0);  // point 3 from the source
    w.userPanelsPaste({PanelField::Name, 3}, "Panel C");
    w.userPanelsClick({PanelField::MoveUp, 3});
    QCOMPARE(w.panelsTextOf({PanelField::Name, 2}), std::string("Panel C"));
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::MoveUp, 2}));
    // Fed from the source, it goes above point 1 as well.
    w.userPanelsClick({PanelField::MoveUp, 2});
    QCOMPARE(w.panelsTextOf({PanelField::Name, 1}), std::string("Panel C"));
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::MoveUp, 1}));
    // Point 3 is fed from point 2 (the old point 1): it stays below it.
    w.takeMessages();
    w.userPanelsClick({PanelField::MoveUp, 3});
    QCOMPARE(w.takeMessages().size(), std::size_t{1});
    QCOMPARE(w.panelsTextOf({PanelField::Name, 2}), std::string("Point 1"));
}

// The source's fields of the kind chosen show, the other kind's are hidden where they share
// the places; Tab walks only those that show.
void PanelsTest::showsTheSourceFieldsOfItsKind() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    const auto shown = [panels](PanelField f) {
        return panels->control({f, 0})->isVisibleTo(panels);
    };
    QVERIFY(shown(PanelField::SrcRating) && shown(PanelField::Utility));
    QVERIFY(!shown(PanelField::ServiceCurrent) && !shown(PanelField::ServiceMotors));
    w.userPanelsChoose({PanelField::SourceKind, 0}, 1);  // Service
    QVERIFY(!shown(PanelField::SrcRating) && !shown(PanelField::Utility));
    QVERIFY(shown(PanelField::ServiceCurrent) && shown(PanelField::ServiceMotors));
    QVERIFY(shown(PanelField::UtilitySource) && shown(PanelField::TakeFromMain));
    Activate(panels);
    QWidget* kind = panels->control({PanelField::SourceKind, 0});
    kind->setFocus(Qt::TabFocusReason);
    // Tab goes on to the button beside the kind, then to the service's first box, past the
    // transformer's hidden ones.
    QTest::keyClick(kind, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::TakeFromMain, 0}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::ServiceCurrent, 0}));
}

// Opened and active, the window gives the keyboard to its first box, the project's, and not to
// the scrolled areas that hold its parts (they are no stops of their own); Shift+Tab from
// there goes round to the last button.
void PanelsTest::opensWithTheKeyboardOnItsFirstBox() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userShortcut(MainShortcut::OpenPanels);
    PanelsWindow* panels = w.panels().window();
    QVERIFY(panels != nullptr);
    Activate(panels);
    QWidget* project = panels->control({PanelField::Project, 0});
    QTRY_COMPARE(QApplication::focusWidget(), project);
    for (const char* name : {"Page", "Points", "DiagramArea"}) {
        const auto* part = panels->findChild<QAbstractScrollArea*>(QString::fromLatin1(name));
        QVERIFY2(part != nullptr, name);
        QVERIFY2(part->focusPolicy() == Qt::NoFocus, name);
    }
    QTest::keyClick(project, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), panels->control({PanelField::Close, 0}));
}

}  // namespace tarvik

QTEST_MAIN(tarvik::PanelsTest)
#include "panels_test.moc"
