// Plays parsed script commands against a window and reports what they print.
#pragma once

#include <string>
#include <vector>

#include "tools/script/script_parser.h"
#include "ui/scriptable_window.h"

namespace tarvik::script {

struct RunResult {
    int passed = 0;
    int failed = 0;
    std::string error;  // a command the window state makes wrong (select without focus)
};

// Plays `commands` in order; every printed line (shows, messages, failures, "ended") is
// appended to `out`. Stops after the program has ended, or at a wrong command.
RunResult Run(const std::vector<Command>& commands, ScriptableWindow& window, std::string& out);

}  // namespace tarvik::script
