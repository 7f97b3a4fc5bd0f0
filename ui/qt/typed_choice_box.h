// A combo box that chooses an item from the keys typed into it by the rule of
// logic/typed_choice.h, in place of Qt's search for the next item that begins with them: "6"
// typed over "1/0 AWG" chooses "6 AWG", never "600 kcmil". A non-editable QComboBox hands
// the text of each typed key to its list's keyboardSearch, whether the list is open or
// closed; the list here answers it.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>

#include "logic/typed_choice.h"
#include "ui/panels_state.h"
#include "ui/qt/focus_ring.h"

namespace tarvik {

class TypedChoiceList final : public QListView {
  public:
    using QListView::QListView;

    // Makes the item the keys typed so far choose current, or the one current as they began.
    // A key after a rest longer than the keyboard input interval starts a new burst.
    void keyboardSearch(const QString& search) override;
    // The last key typed came within the keyboard input interval.
    bool burstGoesOn() const;
    // Ends the burst as a rest of the keyboard does.
    void endBurst() { burst_.end(); }

  private:
    TypedBurst burst_;
    QElapsedTimer sinceKey_;
};

class TypedChoiceBox final : public WithFocusRing<QComboBox> {
  public:
    explicit TypedChoiceBox(QWidget* parent);
    TypedChoiceList* list() const { return list_; }
    // How the change of the current item being reported now came: stepped by a key or the
    // wheel, typed, or else taken in the open list.
    ChoiceWay choiceWay() const { return way_; }

  protected:
    // Space within a burst is typed ("6 awg"); otherwise it opens the list, as Qt's does.
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    TypedChoiceList* list_;
    ChoiceWay way_ = ChoiceWay::FromList;
};

}  // namespace tarvik
