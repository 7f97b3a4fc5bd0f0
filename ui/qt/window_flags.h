// The window flags both windows share.
#pragma once

#include <Qt>

namespace tarvik {

// A title bar with a close box, fixed size, no minimise or maximise button.
Qt::WindowFlags FixedWindowFlags();

}  // namespace tarvik
