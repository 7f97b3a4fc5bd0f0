#include "ui/qt/typed_choice_box.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {

void TypedChoiceList::keyboardSearch(const QString& search) {
    if (!burstGoesOn()) burst_.end();
    sinceKey_.start();
    QAbstractItemModel* items = model();
    if (items == nullptr) return;
    std::vector<std::string> texts;
    for (int row = 0; row < items->rowCount(rootIndex()); ++row)
        texts.push_back(
            items->index(row, modelColumn(), rootIndex()).data().toString().toStdString());
    if (texts.empty()) return;
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto shown = static_cast<std::size_t>(std::max(currentIndex().row(), 0));
    const std::size_t chosen = burst_.add(views, search.toStdString(), shown);
    setCurrentIndex(items->index(static_cast<int>(chosen), modelColumn(), rootIndex()));
}

bool TypedChoiceList::burstGoesOn() const {
    return burst_.underway() && sinceKey_.isValid() &&
           sinceKey_.elapsed() <= QApplication::keyboardInputInterval();
}

TypedChoiceBox::TypedChoiceBox(QWidget* parent)
    : WithFocusRing<QComboBox>(parent), list_(new TypedChoiceList) {
    // The list Qt made goes, and with it the delegate that draws the open list as the style's
    // menu: kept, the open list looks as it did, pixel for pixel.
    QAbstractItemDelegate* look = itemDelegate();
    look->setParent(this);
    setView(list_);
    setItemDelegate(look);
}

namespace {
// The keys that step a closed combo box from one item to another.
bool StepsTheItem(const QKeyEvent* e) {
    if (e->modifiers() & Qt::AltModifier) return false;  // Alt+Down opens the list
    switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

// Sets `way` for as long as it lives, then back to an item taken in the list.
class ChosenBy {
  public:
    ChosenBy(ChoiceWay& way, ChoiceWay now) : way_(way) { way_ = now; }
    ~ChosenBy() { way_ = ChoiceWay::FromList; }
    ChosenBy(const ChosenBy&) = delete;
    ChosenBy& operator=(const ChosenBy&) = delete;

  private:
    ChoiceWay& way_;
};
}  // namespace

void TypedChoiceBox::keyPressEvent(QKeyEvent* e) {
    const ChosenBy by(way_, StepsTheItem(e) ? ChoiceWay::Stepped : ChoiceWay::Typed);
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && list_->burstGoesOn()) {
        // QComboBox opens its list on Space; as a plain character it goes to the search.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, e->text());
        QComboBox::keyPressEvent(&typed);
        e->setAccepted(typed.isAccepted());
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TypedChoiceBox::wheelEvent(QWheelEvent* e) {
    const ChosenBy by(way_, ChoiceWay::Stepped);
    QComboBox::wheelEvent(e);
}

}  // namespace tarvik
