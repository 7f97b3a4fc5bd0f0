// What a screen reader is told about the windows and the spin buttons, beyond what Qt tells
// of a plain widget: the main window is a frame and the About window a dialog; a spin button
// is a spin button whose increase and decrease actions step it as its arrows do.
#pragma once

namespace tarvik {

// Installs the accessible interfaces once per process; safe to call again.
void InstallAccessibility();

}  // namespace tarvik
