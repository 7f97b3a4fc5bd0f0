// The study as a document on the real toolkit: the recovery copy kept after settled changes
// and offered back after a run that stopped without closing, the question when the program
// closes with unsaved changes, a save that fails, a study another run has open, and the
// one-line diagram in the window.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "logic/main_form.h"
#include "study/open_mark.h"
#include "study/study_file.h"
#include "study/study_snapshot.h"
#include "tools/script/qt/qt_script_window.h"
#include "ui/qt/diagram_view.h"
#include "ui/qt/panels_binding.h"
#include "ui/qt/panels_window.h"
#include "ui/running_window.h"
#include "ui/settle_rule.h"

namespace tarvik {
namespace {

using Running = RunningWindow<QtScriptWindow>;

// 300 kVA single-phase, 240 V secondary, 2.7 %, and two runs down to the panels.
void EnterStudy(QtScriptWindow& w) {
    w.userClick(Ctl::Trbutton);
    w.userClick(Ctl::SPh);
    w.userPaste(Ctl::V2, "240");
    w.userPaste(Ctl::W, "300000");
    w.userPaste(Ctl::Imped, "2.7");
    w.userShortcut(MainShortcut::OpenPanels);
    w.userPanelsPaste({PanelField::Name, 1}, "Service");
    w.userPanelsPaste({PanelField::Length, 1}, "150");
    w.userPanelsPaste({PanelField::Name, 2}, "Main panel");
    w.userPanelsPaste({PanelField::Length, 2}, "40");
}

// Enough ticks for the results of the last input to settle.
void Settle(QtScriptWindow& w) {
    for (int i = 0; i <= kSettleTicks; ++i) w.userTick();
}

// Answers every box the panels window shows with `button`, and keeps the texts it showed.
void AnswerWith(QtScriptWindow& w, QMessageBox::StandardButton button, QStringList& shown) {
    w.panels().runModal = [button, &shown](QMessageBox& box) {
        QTimer::singleShot(0, &box, [&box, button, &shown] {
            shown << box.text();
            if (QAbstractButton* b = box.button(button)) {
                b->click();
            } else {
                box.button(QMessageBox::Ok)->click();
            }
        });
        box.exec();
    };
}

// Whether a recovery copy is kept in the state folder `folder`.
bool CopyKept(const QString& folder) {
    return !QDir(folder).entryList({QStringLiteral("recovery*.tarvik")}, QDir::Files).isEmpty();
}

}  // namespace

class StudyTest : public QObject {
    Q_OBJECT

  private slots:
    void recoveryCopyIsKeptAndRestoredAfterAStop();
    void closingWithChangesAsksFirst();
    void failedSaveSaysWhyAndStaysChanged();
    void aStudyOpenElsewhereAsksOpenAnyway();
    void diagramDrawsTheChainAndSaysWhatItDraws();
    void namesFromAFileShowAsPlainText();
    void focusStaysInTheWindowAfterEveryDialog();
};

// A settled change leaves a recovery copy; a run that stops without closing (the window torn
// down with no end of the program) leaves it behind; the next run offers it and, restored, the
// study is back, marked changed; a restored and then discarded study leaves no copy.
void StudyTest::recoveryCopyIsKeptAndRestoredAfterAStop() {
    QTemporaryDir state;
    QVERIFY(state.isValid());
    const QString copy = state.path() + QStringLiteral("/tarvik");
    {
        Running first(kDefaultScreen);
        QtScriptWindow& w = first.window();
        w.panels().document().recoverIn((state.path() + QStringLiteral("/tarvik")).toStdString());
        EnterStudy(w);
        QVERIFY(!CopyKept(copy));
        Settle(w);
        QVERIFY(CopyKept(copy));
    }
    QVERIFY(CopyKept(copy));

    Running second(kDefaultScreen);
    QtScriptWindow& w = second.window();
    w.panels().document().recoverIn((state.path() + QStringLiteral("/tarvik")).toStdString());
    QStringList asked;
    AnswerWith(w, QMessageBox::Yes, asked);
    w.offerRecovery();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("Restore")), qPrintable(asked[0]));
    QVERIFY(w.panelsOpen());
    QCOMPARE(w.panelsTextOf({PanelField::Name, 2}), std::string("Main panel"));
    QCOMPARE(w.panelsTextOf({PanelField::Length, 1}), std::string("150"));
    // The study's own source, as the main window gave it when the window first opened.
    QCOMPARE(w.panelsTextOf({PanelField::SrcSecondary, 0}), std::string("240"));
    QCOMPARE(w.panelsTextOf({PanelField::SrcPhase, 0}), std::string("1-phase"));
    QCOMPARE(w.panelsTitle(), std::string("*Fault Current at Panels"));

    // Ending without saving: Discard, and no copy is left to offer.
    AnswerWith(w, QMessageBox::Discard, asked);
    w.userClick(Ctl::Command3D1);
    QVERIFY(w.ended());
    QVERIFY(!CopyKept(copy));
}

// A study file that another run has open (its mark held): opening it shows a question with
// "Open anyway" and Cancel, Cancel the default; Cancel leaves the window's study, "Open anyway"
// opens it.
void StudyTest::aStudyOpenElsewhereAsksOpenAnyway() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string state = (folder.path() + QStringLiteral("/state")).toStdString();
    const std::string plant = (folder.path() + QStringLiteral("/plant.tarvik")).toStdString();
    QVERIFY(SaveStudyFile(plant, StudyOf(PanelsSheet{}), StudyStamp{}).ok());
    const HeldLock::Attempt elsewhere = MarkOpen(state, plant);
    QVERIFY(elsewhere.lock.has_value());

    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.panels().document().recoverIn(state);
    w.userShortcut(MainShortcut::OpenPanels);
    for (const bool anyway : {false, true}) {
        QStringList buttons;
        w.panels().runModal = [anyway, &buttons](QMessageBox& box) {
            QTimer::singleShot(0, &box, [&box, anyway, &buttons] {
                for (QAbstractButton* b : box.buttons())
                    buttons << (b == box.defaultButton() ? QStringLiteral("*") : QString()) +
                                   b->text();
                for (QAbstractButton* b : box.buttons())
                    if ((b->text() == QStringLiteral("Open anyway")) == anyway) b->click();
            });
            box.exec();
        };
        QCOMPARE(w.panels().document().openFrom(plant), anyway);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("*Cancel"), QStringLiteral("Open anyway")}));
        QCOMPARE(w.panelsTitle(), anyway ? std::string("plant.tarvik - Fault Current at Panels")
                                         : std::string("Fault Current at Panels"));
    }
}

// The main window closed with unsaved changes: Cancel keeps everything open and the study as
// it was; Save writes it to its file and lets the program end.
void StudyTest::closingWithChangesAsksFirst() {
    QTemporaryDir folder;
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    EnterStudy(w);
    const std::string path = (folder.path() + QStringLiteral("/site.tarvik")).toStdString();
    w.userSaveStudy(path);
    QCOMPARE(w.panelsTitle(), std::string("site.tarvik - Fault Current at Panels"));
    w.userPanelsPaste({PanelField::Length, 1}, "175");
    QCOMPARE(w.panelsTitle(), std::string("*site.tarvik - Fault Current at Panels"));

    QStringList asked;
    AnswerWith(w, QMessageBox::Cancel, asked);
    QVERIFY(!w.window(Form::Tarvik)->close());
    QCOMPARE(asked.size(), 1);
    QVERIFY(w.window(Form::Tarvik)->isVisible());
    QVERIFY(!w.ended());

    AnswerWith(w, QMessageBox::Save, asked);
    w.userClick(Ctl::Command3D1);
    QVERIFY(w.ended());
    QFile saved(QString::fromStdString(path));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\"175\""));
}

// A save into a folder that is not there says why, and the study stays marked changed.
void StudyTest::failedSaveSaysWhyAndStaysChanged() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    EnterStudy(w);
    w.userSaveStudy("/nonexistent-folder-of-tarvik/site.tarvik");
    const std::vector<ShownMessage> shown = w.takeMessages();
    QCOMPARE(shown.size(), std::size_t{1});
    QVERIFY2(shown[0].text.starts_with("Cannot save \"site.tarvik\": "), shown[0].text.c_str());
    QCOMPARE(shown[0].icon, Icon::Warning);
    QCOMPARE(w.panelsTitle(), std::string("*Fault Current at Panels"));
}

// The diagram draws something for each point of the chain and describes every point by name.
void StudyTest::diagramDrawsTheChainAndSaysWhatItDraws() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    EnterStudy(w);
    Settle(w);
    DiagramView* diagram = w.panels().window()->diagram();
    QVERIFY(diagram->isVisible());
    const QString said = diagram->accessibleDescription();
    for (const char* name : {"Service", "Main panel"})
        QVERIFY2(said.contains(QString::fromLatin1(name)), qPrintable(said));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(diagram);
    QVERIFY(a != nullptr);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("One-line diagram"));
    QCOMPARE(a->role(), QAccessible::Graphic);
    QCOMPARE(a->text(QAccessible::Description), said);
    const QImage drawn = diagram->grab().toImage();
    int ink = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < 100) ++ink;
    QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
}

// A study from someone else whose point is named in markup: opened, the name shows its
// characters everywhere, in the next point's tooltip (its run fed from nowhere names it), in
// every label and in the feeder's items; nothing of it renders. A name of as many emoji as a
// name takes (each two units to the toolkit) shows whole, as the study holds it.
void StudyTest::namesFromAFileShowAsPlainText() {
    const std::string markup = "<h1><font color=red>HOLDS</font></h1>";
    std::string emoji;
    for (int i = 0; i < kNameLength; ++i) emoji += "\U0001F600";
    QTemporaryDir folder;
    const std::string path = (folder.path() + QStringLiteral("/other.tarvik")).toStdString();
    {
        Running making(kDefaultScreen);
        QtScriptWindow& w = making.window();
        w.userShortcut(MainShortcut::OpenPanels);
        w.userPanelsPaste({PanelField::Name, 1}, markup);
        w.userPanelsPaste({PanelField::Length, 2}, "40");
        w.panels().state().edit({PanelField::Name, 3}, emoji);
        w.userSaveStudy(path);
    }
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    w.userOpenStudy(path);
    QVERIFY(w.takeMessages().empty());
    PanelsWindow* window = w.panels().window();
    QVERIFY(window != nullptr);
    const PanelCtl length{PanelField::Length, 2};
    const QString problem = QString::fromStdString(w.panels().state().sheet().problem(length));
    QVERIFY2(problem.startsWith(QString::fromStdString(markup)), qPrintable(problem));
    // What a tooltip shows: rich text rendered, else its text as it is.
    const QString tip = window->box(length)->toolTip();
    QTextDocument shown;
    if (Qt::mightBeRichText(tip)) {
        shown.setHtml(tip);
    } else {
        shown.setPlainText(tip);
    }
    QCOMPARE(shown.toPlainText(), problem);
    for (const QLabel* label : window->findChildren<QLabel*>())
        QVERIFY2(label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()),
                 qPrintable(label->text()));
    QCOMPARE(window->combo({PanelField::FedFrom, 2})->itemText(1),
             QString::fromStdString("1. " + markup));
    QCOMPARE(window->box({PanelField::Name, 3})->text(), QString::fromStdString(emoji));
    QCOMPARE(w.panelsTitle(), std::string("other.tarvik - Fault Current at Panels"));
}

// After a study is opened over another through the file dialog, and after every other dialog
// or message box the window raises, the window is active again and a control of it that is
// shown holds the keyboard: the one that held it before, or the first stop when it is gone.
void StudyTest::focusStaysInTheWindowAfterEveryDialog() {
    Running running(kDefaultScreen);
    QtScriptWindow& w = running.window();
    EnterStudy(w);
    PanelsBinding& panels = w.panels();
    QStringList shown;
    AnswerWith(w, QMessageBox::Discard, shown);
    struct Case {
        PanelCtl focused;    // where the keyboard is as the dialog opens
        PanelField pressed;  // the button that raises the dialog
        const char* answer;  // the file the dialog gives ("" for a cancelled one)
        PanelCtl expected;   // where the keyboard is once the dialog is gone
    };
    const std::string building = TARVIK_STUDY_FILES "/building.tarvik";
    const std::string warehouse = TARVIK_STUDY_FILES "/warehouse.tarvik";
    const Case cases[]{
        // The point's row the keyboard was in is shown again, for the point of the new study.
        {{PanelField::Length, 2}, PanelField::Open, "building", {PanelField::Length, 2}},
        {{PanelField::Project, 0}, PanelField::Open, "warehouse", {PanelField::Project, 0}},
        // A point the new study lacks: the first stop takes the keyboard.
        {{PanelField::Length, 6}, PanelField::Open, "building", {PanelField::Project, 0}},
        // A cancelled dialog leaves it where it was.
        {{PanelField::Length, 1}, PanelField::SaveAs, "", {PanelField::Length, 1}},
        // A message box (no record while a field cannot be used) gives it back too.
        {{PanelField::ExportPdf, 0}, PanelField::ExportPdf, "", {PanelField::ExportPdf, 0}},
    };
    for (const Case& c : cases) {
        panels.chooseFileInstead = [&](FileDialog) {
            return std::string(c.answer) == "building"    ? building
                   : std::string(c.answer) == "warehouse" ? warehouse
                                                          : std::string();
        };
        if (c.focused.field == PanelField::Length && c.focused.point == 6)
            w.userOpenStudy(warehouse);  // six points
        QWidget* from = panels.window()->reveal(c.focused);
        QVERIFY(from != nullptr);
        from->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), from);
        if (c.pressed == PanelField::ExportPdf) w.userPanelsPaste({PanelField::Length, 1}, "x");
        panels.window()->activateWindow();
        from->setFocus(Qt::TabFocusReason);
        // Open and Save As by their shortcuts, which leave the keyboard where it is.
        if (c.pressed == PanelField::Open) {
            QTest::keyClick(from, Qt::Key_O, Qt::ControlModifier);
        } else if (c.pressed == PanelField::SaveAs) {
            QTest::keyClick(from, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            w.userPanelsClick({c.pressed, 0});
        }
        QTRY_VERIFY(panels.window()->isActiveWindow());
        QWidget* now = QApplication::focusWidget();
        QVERIFY2(now != nullptr, c.answer);
        QVERIFY(now->isVisible());
        const std::optional<PanelCtl> at = panels.window()->controlOf(now);
        QVERIFY(at.has_value());
        const std::string where = std::string(PanelSpec(*at).spoken) + " " +
                                  std::to_string(at->point) + " after " +
                                  std::string(PanelSpec(c.focused).spoken);
        QVERIFY2(*at == c.expected, where.c_str());
        if (c.pressed == PanelField::ExportPdf) w.userPanelsPaste({PanelField::Length, 1}, "150");
    }
}

}  // namespace tarvik

QTEST_MAIN(tarvik::StudyTest)
#include "study_test.moc"
