// What a screen reader is told about the windows and the spin buttons, beyond what Qt tells
// of a plain widget: the main window is a frame and the About window a dialog; a spin button
// is a spin button whose increase and decrease actions step it as its arrows do.
#pragma once

namespace tarvik {

// Installs the accessible interfaces; safe to call again. The Qt window does, before it
// builds the main window.
void InstallAccessibility();

}  // namespace tarvik
