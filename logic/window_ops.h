// The only way the calculator logic reaches a window toolkit. Two bindings serve it: an
// in-memory window (tests and the headless driver) and the Qt window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/phase.h"

namespace tarvik {

// Every named control of both windows, in the order of the main window's layout, then the
// About window's.
enum class Ctl : std::uint8_t {
    Command3D1,
    Command3D2,
    Frame3D8,
    CommandSC,
    Label7,
    A2M,
    Frame3D7,
    A2,
    Label4,
    Frame3D6,
    V2,
    V2S,
    Label2,
    Frame3D1,
    V,
    TPh,
    SPh,
    VS,
    Label1,
    Frame3D2,
    A,
    AS,
    Label3,
    Frame3D3,
    W,
    PS,
    VA,
    Frame3D4,
    Factor,
    PFS,
    Timer1,
    Timer2,
    Frame3D5,
    Wzor,
    FramePrX,
    Command1,
    A1,
    Label8,
    ImpedFrame,
    Imped,
    Label11,
    ImpSpin,
    SSFrame2,
    Label10,
    Fault,
    Trbutton,
    Label6,
    Label5,
    PanelsButton,
    // About window
    AboutPicture,
    AboutCommand3,
    AboutLabel1,
    AboutTitle,
    AboutVersion,
    AboutMaker,
    AboutCopyright,
    Count
};
inline constexpr int kControlCount = static_cast<int>(Ctl::Count);

enum class Form : std::uint8_t { Tarvik, About };
// A question asks which of its answers the user takes (a study with unsaved changes).
enum class Icon : std::uint8_t { Warning, Information, Question };

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGreen{0, 128, 0};

// The title a message box shows when its caller gives none.
inline constexpr std::string_view kApplicationTitle = "Tarvik";

class WindowOps {
  public:
    virtual ~WindowOps() = default;

    // Text boxes. Setting a text other than the one shown runs the box's change handling to
    // completion before this returns (also from inside that handling); setting the text
    // already shown runs nothing. The caret goes to the end of the new text.
    virtual std::string text(Ctl box) const = 0;
    virtual void setText(Ctl box, std::string_view text) = 0;

    // Captions of labels, command buttons, frames and option buttons. No handler runs.
    virtual std::string caption(Ctl c) const = 0;
    virtual void setCaption(Ctl c, std::string_view caption) = 0;

    // Moves the focus. If another control held it, its lose-focus handling and then the new
    // holder's get-focus handling run before this returns; nothing runs if `c` holds it.
    virtual void setFocus(Ctl c) = 0;
    // Selection in a text box, clamped to its text: a start past the end puts the caret at
    // the end; a length running past the end selects to the end.
    virtual void setSelection(Ctl box, int start, int length) = 0;

    virtual void setEnabled(Ctl box, bool enabled) = 0;
    virtual void setVisible(Ctl c, bool visible) = 0;  // spin buttons and command buttons
    virtual void setTabStop(Ctl box, bool tabStop) = 0;
    virtual void setForeColor(Ctl label, Rgb color) = 0;

    virtual bool timerEnabled(Ctl timer) const = 0;
    virtual void setTimerEnabled(Ctl timer, bool enabled) = 0;

    // Outer window geometry and the screen, in twips.
    virtual int width(Form f) const = 0;
    virtual int height(Form f) const = 0;
    virtual void setWidth(Form f, int twips) = 0;
    virtual void setHeight(Form f, int twips) = 0;
    virtual void move(Form f, int left, int top) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // Modal: returns once the user has closed the box. No tick starts meanwhile.
    virtual void messageBox(std::string_view text, Icon icon,
                            std::string_view title = kApplicationTitle) = 0;
    virtual void beep() = 0;

    // TPh and SPh are one exclusive pair.
    virtual bool isSelected(Ctl option) const = 0;

    virtual void showAbout() = 0;
    virtual void closeAbout() = 0;
    // Opens the window of the fault current at the panels beside the main window, or brings
    // the open one to the front. It only reads the main window.
    virtual void showPanels() = 0;
    virtual void endProgram() = 0;
};

// The events a binding delivers to the window logic, one at a time.
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;
    virtual void load() = 0;
    // The window-wide key filter: true lets the character through to the focused control.
    virtual bool keyPress(char32_t ch) = 0;
    // The Up or Down key pressed in a text box.
    virtual void arrowKey(Ctl box, StepDirection direction) = 0;
    virtual void change(Ctl box) = 0;
    virtual void gotFocus(Ctl c) = 0;
    virtual void lostFocus(Ctl c) = 0;
    virtual void click(Ctl c) = 0;
    // A click on the upper or lower half of a spin button.
    virtual void spin(Ctl spin, StepDirection half) = 0;
    // Movement over the own area of `c`; nullopt is the main window's background.
    virtual void mouseMove(std::optional<Ctl> c) = 0;
    virtual void tick(Ctl timer) = 0;
    virtual void aboutLoad() = 0;
    virtual void aboutClick(std::optional<Ctl> c) = 0;
    virtual void aboutUnload() = 0;
};

// The character a Backspace types.
inline constexpr char32_t kBackspace = 8;

}  // namespace tarvik
