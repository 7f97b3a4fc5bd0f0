// Buttons that report each focus they gain. Like every control widget, they only present
// and report: every decision is the window logic's, reached through the binding's hooks.
#pragma once

#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "ui/qt/focus_ring.h"

namespace tarvik {

// A widget that reports each focus it gains, after it has processed the event itself.
template <class Base>
class FocusReporting : public Base {
  public:
    using Base::Base;
    std::function<void(Qt::FocusReason)> onFocusIn;

  protected:
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        if (onFocusIn) onFocusIn(e->reason());
    }
};

using CommandButton = FocusReporting<WithFocusRing<QPushButton>>;
using OptionButton = FocusReporting<WithFocusRing<QRadioButton>>;

}  // namespace tarvik
