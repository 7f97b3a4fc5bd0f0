#include "ui/qt/panels_binding.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "report/one_line_diagram.h"
#include "ui/panels_shown.h"
#include "ui/qt/announcer.h"
#include "ui/qt/diagram_view.h"
#include "ui/qt/panels_window.h"
#include "ui/qt/point_row.h"
#include "ui/qt/points_list.h"
#include "ui/qt/record_printer.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"
#include "ui/qt/typed_choice_box.h"

namespace tarvik {

PanelsBinding::PanelsBinding() = default;

PanelsBinding::~PanelsBinding() {
    // The window is made without a parent, so nothing else deletes it here. If it has already
    // gone, the QPointer holds null and the delete does nothing.
    delete window_.data();
}

PanelsWindow* PanelsBinding::window() const {
    return window_.data();
}

void PanelsBinding::open(const Area& main, int screenWidth, int screenHeight) {
    if (!state_.open(main, screenWidth, screenHeight)) {
        if (window_) {
            window_->raise();
            window_->activateWindow();
        }
        return;
    }
    document_.begin();
    build();
    const PanelsGeometry& g = state_.geometry();
    window_->move(ToPixels(g.left), ToPixels(g.top));
    // The window opens with the focus in its first field, the project, as Tab walks it.
    window_->control({PanelsTabOrder(state_.sheet().points()).front()})
        ->setFocus(Qt::OtherFocusReason);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PanelsBinding::close() {
    if (window_) window_->close();
}

void PanelsBinding::tick() {
    if (!state_.isOpen()) return;
    showTitle();
    const std::string sentence = state_.takeSettledSentence();
    if (!sentence.empty() && announcer_ != nullptr) announcer_->say(FromView(sentence));
}

void PanelsBinding::build() {
    window_ = new PanelsWindow();
    window_->setAttribute(Qt::WA_DeleteOnClose);
    announcer_ = new Announcer(window_);
    window_->onEdited = [this](PanelCtl box, const QString& text) {
        if (applying_) return;
        if (!state_.edit(box, text.toStdString())) return;
        apply();
        if (onInput) onInput();
    };
    window_->onChosen = [this](PanelCtl combo, int index) {
        if (applying_ || index < 0) return;
        const auto* box = dynamic_cast<const TypedChoiceBox*>(window_->combo(combo));
        const ChoiceWay way = box != nullptr ? box->choiceWay() : ChoiceWay::FromList;
        if (!state_.choose(combo, static_cast<std::size_t>(index), way)) return;
        apply();
        // A screen reader reads a typed item and the items of an open list itself: the new
        // item is said only for a step on the closed box.
        if (announcer_ != nullptr && ChoiceSaid(way)) announcer_->say(FromView(state_.lastSaid()));
        if (onInput) onInput();
    };
    window_->onPressed = [this](PanelCtl button) {
        // A dialog or message box the button raises takes the keyboard; once it is gone, the
        // window takes it back where it was, or at its first stop.
        const std::optional<PanelCtl> held = window_->controlOf(window_->focusWidget());
        const int dialogs = dialogs_;
        press(button);
        if (dialogs_ != dialogs) focusAfterDialog(held);
    };
    window_->onPointShown = [this](int point) {
        const bool applying = applying_;
        applying_ = true;
        fillPoint(point);
        applying_ = applying;
    };
    window_->nextStop = [this](std::optional<PanelCtl> from, bool forward) {
        return NextPanelsTabStop(state_.sheet(), from, forward);
    };
    window_->onClosed = [this] {
        state_.close();
        announcer_ = nullptr;
    };
    apply();
}

void PanelsBinding::press(PanelCtl button) {
    const std::uint64_t before = state_.sheet().revision();
    if (document_.command(button)) {
        // A point moved takes the focus with it: the button pressed, at its new place.
        const bool move =
            button.field == PanelField::MoveUp || button.field == PanelField::MoveDown;
        if (move && window_ && state_.sheet().revision() != before) {
            const int by = button.field == PanelField::MoveUp ? -1 : 1;
            const PanelCtl moved{button.field, static_cast<std::uint16_t>(button.point + by)};
            if (QWidget* w = window_->reveal(moved); w != nullptr && w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    switch (button.field) {
        case PanelField::Copy:
            document_.makeRecord(button.field, [](const PanelsRecord& record) {
                QGuiApplication::clipboard()->setText(QString::fromStdString(RecordText(record)));
                return true;
            });
            break;
        case PanelField::Print:
            document_.makeRecord(button.field, [this](const PanelsRecord& record) {
                if (!print) {
                    ++dialogs_;
                    return PrintRecordWithDialog(window_, state_.sheet(), record.date);
                }
                print(RecordText(record));
                return true;
            });
            break;
        case PanelField::Close:
            window_->close();
            break;
        default:
            break;
    }
}

void PanelsBinding::focusAfterDialog(std::optional<PanelCtl> held) {
    if (!window_ || !state_.isOpen()) return;
    window_->activateWindow();
    const std::optional<PanelCtl> to = FocusAfterDialog(state_.sheet(), held);
    if (QWidget* w = to ? window_->reveal(*to) : nullptr; w != nullptr && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void PanelsBinding::apply() {
    if (!window_) return;
    const bool applying = applying_;
    applying_ = true;
    const PanelsSheet& sheet = state_.sheet();
    std::vector<RowShape> shapes;
    shapes.reserve(static_cast<std::size_t>(sheet.points()));
    for (int k = 1; k <= sheet.points(); ++k)
        shapes.push_back({sheet.depthOf(k), sheet.isTransformer(k)});
    window_->showPoints(std::move(shapes));
    for (const PanelFieldSpec& spec : kWindowFields) {
        const PanelCtl c{spec.field, 0};
        window_->setShown(c, PanelShown(sheet, c));
        window_->setOffered(c, sheet.offered(c));
        fill(c);
    }
    for (const PointRow* row : window_->pointsList()->rows())
        if (row->point() > 0) fillPoint(row->point());
    applying_ = applying;
    showDocument();
}

void PanelsBinding::fillPoint(int point) {
    if (!window_ || point < 1 || point > state_.sheet().points()) return;
    for (const PanelFieldSpec& spec : kPointFields)
        fill({spec.field, static_cast<std::uint16_t>(point)});
}

void PanelsBinding::fill(PanelCtl c) {
    const PanelsSheet& sheet = state_.sheet();
    switch (PanelSpec(c).kind) {
        case PanelKind::TextBox:
            window_->showText(c, QString::fromStdString(sheet.text(c)));
            window_->mark(c, QString::fromStdString(sheet.problem(c)));
            if (c.field == PanelField::Name)
                window_->describe(c, QString::fromStdString(state_.pointWords(c.point)));
            break;
        case PanelKind::Label:
            window_->showText(c, QString::fromStdString(sheet.caption(c)),
                              QString::fromStdString(state_.spokenName(c)));
            window_->flag(c, sheet.flagged(c), QString::fromStdString(sheet.note(c)));
            break;
        case PanelKind::ComboBox:
            if (QComboBox* combo = window_->combo(c)) {
                // A point's feeders are the points above it: its items follow the list.
                const std::vector<std::string> items = sheet.items(c);
                bool same = combo->count() == static_cast<int>(items.size());
                for (int i = 0; same && i < combo->count(); ++i)
                    same = Shows(combo->itemText(i), items[static_cast<std::size_t>(i)]);
                if (!same) {
                    // In one insertion: one change reaches the accessibility bus, not one an
                    // item.
                    QStringList texts;
                    texts.reserve(static_cast<qsizetype>(items.size()));
                    for (const std::string& item : items) texts << FromView(item);
                    combo->clear();
                    combo->addItems(texts);
                }
                combo->setCurrentIndex(static_cast<int>(sheet.chosen(c)));
            }
            break;
        case PanelKind::CommandButton:
        case PanelKind::Picture:
            break;
    }
}

void PanelsBinding::showTitle() {
    if (!window_) return;
    const QString title = QString::fromStdString(document_.title());
    if (window_->windowTitle() != title) window_->setWindowTitle(title);
}

void PanelsBinding::showDocument() {
    if (!window_) return;
    showTitle();
    // The diagram as wide as its view draws it; as tall as the tree.
    window_->diagram()->show(
        TreeDiagram(state_.sheet(), window_->diagram()->width() * kTwipsPerPixel),
        QString::fromStdString(DiagramDescription(state_.sheet())));
}

QMessageBox::StandardButton PanelsBinding::ask(QMessageBox::Icon icon, const std::string& title,
                                               const std::string& text,
                                               QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text), buttons,
                    window_);
    box.setTextFormat(Qt::PlainText);
    // Enter takes the answer that keeps the work: Save, or Restore.
    if (buttons.testFlag(QMessageBox::Save)) box.setDefaultButton(QMessageBox::Save);
    if (buttons.testFlag(QMessageBox::Yes)) {
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Restore"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Discard"));
    }
    runBox(box);
    return box.standardButton(box.clickedButton());
}

void PanelsBinding::runBox(QMessageBox& box) {
    // Once it is gone, the window takes the keyboard back.
    ++dialogs_;
    if (runModal) {
        runModal(box);
    } else {
        box.exec();
    }
}

bool PanelsBinding::askToGo(const std::string& question, const char* go, bool goByDefault) {
    QMessageBox box(QMessageBox::Question, FromView(kPanelsCaption),
                    QString::fromStdString(question), QMessageBox::Cancel, window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* button = box.addButton(QString::fromUtf8(go), QMessageBox::AcceptRole);
    if (goByDefault) {
        box.setDefaultButton(button);
    } else {
        box.setDefaultButton(QMessageBox::Cancel);
    }
    runBox(box);
    return box.clickedButton() == button;
}

UnsavedAnswer PanelsBinding::askUnsaved() {
    switch (ask(QMessageBox::Question, std::string(kMainCaption), std::string(kUnsavedQuestion),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
        case QMessageBox::Save:
            return UnsavedAnswer::Save;
        case QMessageBox::Discard:
            return UnsavedAnswer::Discard;
        default:
            return UnsavedAnswer::Cancel;
    }
}

bool PanelsBinding::askRestore(const std::string& question) {
    return ask(QMessageBox::Question, std::string(kMainCaption), question,
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void PanelsBinding::tell(const std::string& message) {
    ask(QMessageBox::Warning, std::string(kPanelsCaption), message, QMessageBox::Ok);
}

std::string PanelsBinding::chooseFile(FileDialog dialog, const std::string& start) {
    ++dialogs_;
    if (chooseFileInstead) return chooseFileInstead(dialog);
    // By FileDialog: the dialog's title and its filter, the files of the dialog's ending (Open
    // lists studies).
    struct DialogSpec {
        const char* title;
        const char* filter;
    };
    static constexpr std::array<DialogSpec, kFileEndings.size()> kDialogs{{
        {"Save Study", "Tarvik studies (*%1)"},
        {"Open Study", "Tarvik studies (*%1);;All files (*)"},
        {"Export PDF", "PDF documents (*%1)"},
        {"Export CSV", "CSV files (*%1)"},
    }};
    const DialogSpec& spec = kDialogs[static_cast<std::size_t>(dialog)];
    const QString title = QString::fromLatin1(spec.title);
    const QString filter =
        QString::fromLatin1(spec.filter)
            .arg(FromView(FileEnding(dialog == FileDialog::Open ? FileDialog::Save : dialog)));
    const QString from = QString::fromStdString(start);
    if (dialog == FileDialog::Open)
        return QFileDialog::getOpenFileName(window_, title, from, filter).toStdString();
    // The document gives the name its ending and asks before a file is replaced: the dialog's
    // own question would be about the name without it.
    return QFileDialog::getSaveFileName(window_, title, from, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite)
        .toStdString();
}

void PanelsBinding::openWindow() {
    if (openBesideMainWindow) openBesideMainWindow();
}

bool PanelsBinding::askOpenAnyway(const std::string& question) {
    // Enter keeps the study shown: two runs saving one file would overwrite each other.
    return askToGo(question, "Open anyway", false);
}

bool PanelsBinding::askToRemove(const std::string& question) {
    return askToGo(question, "Remove", true);
}

bool PanelsBinding::askReplace(const std::string& question) {
    return askToGo(question, "Replace", false);
}

ChangedAnswer PanelsBinding::askChanged(const std::string& question) {
    QMessageBox box(QMessageBox::Question, FromView(kPanelsCaption),
                    QString::fromStdString(question), QMessageBox::Cancel, window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::AcceptRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As..."), QMessageBox::ActionRole);
    box.setDefaultButton(saveAs);
    runBox(box);
    if (box.clickedButton() == overwrite) return ChangedAnswer::Overwrite;
    return box.clickedButton() == saveAs ? ChangedAnswer::SaveAs : ChangedAnswer::Cancel;
}

bool PanelsBinding::askToExportUnnamed(const std::string& question) {
    return askToGo(question, "Export", true);
}

void PanelsBinding::showStudy() {
    apply();
    if (onInput) onInput();
}

void PanelsBinding::announce(const std::string& sentence) {
    if (announcer_ != nullptr) announcer_->say(FromView(sentence));
}

}  // namespace tarvik
