// The one accessibility step each widget of the binding takes for itself, apart from the
// interfaces in accessibility.h (which know the widgets).
#pragma once

#include <QAccessible>

class QObject;
class QWidget;

namespace tarvik {

// Drops the accessible interface Qt made for `w` while its base class was being built (a
// change event during construction makes Qt resolve one), so that the next query finds its
// own. Called at the end of the constructors of the windows and the spin button.
void RenewAccessibleInterface(QObject* w);

// A control that the window's size leaves out of sight (the compact layout cuts off the
// right column) keeps its value and its handling, but a screen reader is told that it is not
// showing and takes no focus, as for a hidden control. Applied to the state its interface
// reports.
void ReportSight(QAccessible::State& state, const QWidget* w);

}  // namespace tarvik
