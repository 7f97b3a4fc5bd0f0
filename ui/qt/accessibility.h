// What a screen reader is told about the windows, the text boxes and the spin buttons, beyond
// what Qt tells of a plain widget: the main window is a frame and the About window a dialog;
// a text box reads as one line (accessible_text_box.h); a spin button is a spin button whose
// increase and decrease actions step it as its arrows do; the announcer is a notification.
#pragma once

class QObject;

namespace tarvik {

// Installs the accessible interfaces; safe to call again. The main window does, before it
// builds any control.
void InstallAccessibility();

// Drops the accessible interface Qt made for `w` while its base class was being built (a
// change event during construction makes Qt resolve one), so that the next query finds its
// own. Called at the
// end of the constructors of the widgets above.
void RenewAccessibleInterface(QObject* w);

}  // namespace tarvik
