// What a screen reader is told about the windows, the text boxes and the spin buttons, beyond
// what Qt tells of a plain widget: the main window and the panels window are frames and the
// About window a dialog; a combo box of the panels window is named by its point and column;
// a text box reads as one line (accessible_text_box.h); a spin button is a spin button whose
// increase and decrease actions step it as its arrows do; the announcer is a notification.
#pragma once

namespace tarvik {

// Installs the accessible interfaces; safe to call again. The Qt window does, before it
// builds the main window.
void InstallAccessibility();

}  // namespace tarvik
