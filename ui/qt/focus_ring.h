// The keyboard focus indicator every control draws over itself while it holds the focus: a
// ring two pixels wide along the control's edge (around its caption for an option button),
// in amber on a dark panel and in dark blue on the light window, so that it contrasts by at
// least 3:1 with what surrounds the control and with what it covers
// (tests/qt/look_test.cpp measures it at each scale).
#pragma once

#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <type_traits>

namespace tarvik {

// Draws the ring of `control` with `outer` as its outer edge.
void DrawFocusRing(QPainter& p, const QRect& outer, const QWidget* control);

// Where an option button's ring goes: just outside its caption, inside the button.
QRect OptionRingRect(const QRadioButton* option);

// A control that draws the ring over itself while it has the focus. Qt repaints a widget
// when it gains or loses the focus, so the ring costs nothing otherwise.
template <class Base>
class WithFocusRing : public Base {
  public:
    using Base::Base;

  protected:
    void paintEvent(QPaintEvent* e) override {
        Base::paintEvent(e);
        if (!this->hasFocus()) return;
        QPainter p(this);
        if constexpr (std::is_base_of_v<QRadioButton, Base>) {
            DrawFocusRing(p, OptionRingRect(this), this);
        } else {
            DrawFocusRing(p, this->rect(), this);
        }
    }
};

}  // namespace tarvik
