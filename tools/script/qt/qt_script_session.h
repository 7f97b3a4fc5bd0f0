// The Qt backend of the headless driver: the real Qt window with its logic, loaded, shown
// and with the focus in V, played through real Qt input events.
#pragma once

#include <memory>
#include <optional>

#include "ui/script_session.h"

namespace tarvik {

// Creates the application object too; `argc` and `argv` are the program's own. Uses the
// real screen size unless `screen` is given.
std::unique_ptr<ScriptSession> MakeQtScriptSession(int& argc, char** argv,
                                                   std::optional<ScreenTwips> screen);

}  // namespace tarvik
