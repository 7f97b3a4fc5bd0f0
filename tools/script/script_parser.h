// Reads a scenario script into commands, checking every command, control and property
// name before anything is played.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/panels_layout.h"
#include "logic/window_ops.h"
#include "ui/scriptable_window.h"

namespace tarvik::script {

// A word of a line: a bare word or a double-quoted string with its escapes resolved.
struct Word {
    std::string text;
    bool quoted = false;
};

// The subject of a query: a control, a window, or a member of the calculator state.
struct Target {
    enum class What {
        Control,
        Main,
        About,
        State,
        PanelControl,  // a control of the window of the fault current at the panels
        Panels,        // that window itself
        Clipboard
    } what = What::Control;
    Ctl control{};
    std::string name;  // the state member's name, or the control's qualified name
    PanelCtl panel{};
};

struct Command {
    enum class Op {
        Focus,
        Type,
        Paste,
        Select,
        Key,
        Click,
        ClickAbout,
        Spin,
        Mouse,
        Tick,
        Show,
        Expect,
        ExpectMessage,
        ExpectNoMessage,
        Dump,
        DumpPanels,
        Press,
        PanelsType,
        PanelsPaste,
        PanelsChoose,
        PanelsClick,
        SaveStudy,
        OpenStudy,
        Export,
        Answer
    } op;
    int line = 0;
    std::optional<Ctl> control;                        // nullopt with Mouse: the window background
    PanelCtl panel{};                                  // the Panels* events
    std::size_t item = 0;                              // choose: the index of the item
    MainShortcut shortcut = MainShortcut::OpenPanels;  // press
    std::string text;                                  // typed or pasted text; message text
    std::string title;                                 // message title
    std::string property;                              // property of a query, "kind" parts included
    Target target;
    Word expected;
    Icon icon = Icon::Warning;
    int selStart = 0, selLength = 0;                // select: characters from the 0-based start
    int tickCount = 0;                              // tick
    UnsavedAnswer answer = UnsavedAnswer::Discard;  // answer
    StepDirection direction = StepDirection::Down;
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // empty when the script is well formed
};

ParseResult Parse(std::string_view script);

// Splits one line into words; false on an unterminated string or an unknown escape.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error);

// The escaped form a script uses for a string, quotes included.
std::string Quote(std::string_view text);

}  // namespace tarvik::script
