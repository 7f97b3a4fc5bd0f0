#include "ui/qt/panels_binding.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

#include "ui/qt/announcer.h"
#include "ui/qt/panels_window.h"
#include "ui/qt/record_printer.h"
#include "ui/qt/text_units.h"
#include "ui/qt/twips.h"

namespace tarvik {

PanelsBinding::PanelsBinding() = default;

PanelsBinding::~PanelsBinding() {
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
    build();
    const PanelsGeometry& g = state_.geometry();
    window_->move(ToPixels(g.left), ToPixels(g.top));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PanelsBinding::close() {
    if (window_) window_->close();
}

void PanelsBinding::tick() {
    if (!state_.isOpen()) return;
    if (state_.refresh()) apply();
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
        if (!state_.choose(combo, static_cast<std::size_t>(index))) return;
        apply();
        // A screen reader reads the items of an open list itself: the new item the state says
        // is passed on only for a closed combo box.
        const QComboBox* box = window_->combo(combo);
        if (announcer_ != nullptr && box != nullptr && !box->view()->isVisible())
            announcer_->say(FromView(state_.lastSaid()));
        if (onInput) onInput();
    };
    window_->onPressed = [this](PanelCtl button) {
        switch (button.field) {
            case PanelField::Copy:
                if (!recordAllowed()) break;
                QGuiApplication::clipboard()->setText(QString::fromStdString(state_.datedRecord()));
                sayRecordMade(false);
                break;
            case PanelField::Print:
                if (!recordAllowed()) break;
                if (print) {
                    print(state_.datedRecord());
                    sayRecordMade(true);
                } else if (PrintRecordWithDialog(window_, state_.datedRecord())) {
                    sayRecordMade(true);
                }
                break;
            case PanelField::Close:
                window_->close();
                break;
            default:
                break;
        }
    };
    window_->onClosed = [this] {
        state_.close();
        announcer_ = nullptr;
    };
    apply();
}

void PanelsBinding::apply() {
    if (!window_) return;
    applying_ = true;
    const PanelsSheet& sheet = state_.sheet();
    for (int i = 0; i < kPanelControlCount; ++i) {
        const PanelCtl c = PanelAt(i);
        switch (PanelSpec(c).kind) {
            case PanelKind::TextBox:
                window_->showText(c, QString::fromStdString(sheet.text(c)));
                window_->mark(c, QString::fromStdString(sheet.problem(c)));
                break;
            case PanelKind::Label:
                window_->showText(c, QString::fromStdString(sheet.caption(c)));
                window_->flag(c, sheet.flagged(c), QString::fromStdString(sheet.note(c)));
                break;
            case PanelKind::ComboBox:
                window_->combo(c)->setCurrentIndex(static_cast<int>(sheet.chosen(c)));
                break;
            case PanelKind::CommandButton:
                break;
        }
    }
    applying_ = false;
}

void PanelsBinding::sayRecordMade(bool printed) {
    const std::string& said = state_.sayRecordMade(printed);
    if (announcer_ != nullptr) announcer_->say(FromView(said));
}

bool PanelsBinding::recordAllowed() {
    const std::optional<std::string> refusal = state_.sheet().recordRefusal();
    if (!refusal) return true;
    QMessageBox box(QMessageBox::Warning, FromView(kPanelsCaption),
                    QString::fromStdString(*refusal), QMessageBox::Ok, window_);
    box.setTextFormat(Qt::PlainText);
    if (runModal) {
        runModal(box);
    } else {
        box.exec();
    }
    return false;
}

}  // namespace tarvik
