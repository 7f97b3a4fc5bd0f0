// The one accessibility step each widget of the binding takes for itself, apart from the
// interfaces in accessibility.h (which know the widgets).
#pragma once

class QObject;

namespace tarvik {

// Drops the accessible interface Qt made for `w` while its base class was being built (a
// change event during construction makes Qt resolve one), so that the next query finds its
// own. Called at the end of the constructors of the windows and the spin button.
void RenewAccessibleInterface(QObject* w);

}  // namespace tarvik
