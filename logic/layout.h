// The controls of both windows as data: names, kinds, containers, places and sizes in twips,
// initial texts and captions, fonts, colours and flags. The in-memory window and the Qt
// window are both built from this table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "logic/version.h"
#include "logic/window_ops.h"

namespace tarvik {

enum class Kind : std::uint8_t {
    TextBox,
    Label,
    CommandButton,
    Frame,
    OptionButton,
    SpinButton,
    Timer,
    PictureBox
};
enum class Align : std::uint8_t { Left, Right, Center };
enum class Background : std::uint8_t { Default, ScrollBar, Window, Transparent };

struct ControlSpec {
    Ctl id;
    std::string_view name;
    Kind kind;
    Form form;
    std::optional<Ctl> container;  // nullopt: the window itself
    int left, top, width, height;  // twips, relative to the container
    std::string_view initial;      // text of a text box, caption of anything else
    float fontPoints = 8.25F;
    bool bold = false;
    Rgb color = kBlack;
    Align align = Align::Left;
    Background background = Background::Default;
    int maxLength = 0;  // 0: no limit; binds only what the user types or pastes
    bool multiLine = false;
    bool tabStop = true;
    bool selected = false;  // option buttons
    bool enabled = true;    // text boxes and timers
    bool wordWrap = false;  // labels
};

namespace layout_detail {
using enum Ctl;
using enum Kind;
constexpr float kBox = 9.75F;  // text boxes and labels
constexpr float kButton = 8.25F;

// clang-format off
inline constexpr std::array kControls{
    ControlSpec{Command3D1, "Command3D1", CommandButton, Form::Tarvik, {}, 1176, 2856, 768, 264, "Exit", kButton},
    ControlSpec{Command3D2, "Command3D2", CommandButton, Form::Tarvik, {}, 252, 2856, 768, 264, "About", kButton},
    ControlSpec{Frame3D8, "Frame3D8", Frame, Form::Tarvik, {}, 4800, 1680, 3135, 690, "", kButton},
    ControlSpec{CommandSC, "CommandSC", CommandButton, Form::Tarvik, Frame3D8, 8, 108, 3104, 264, "125% of Secondary Current", kButton},
    ControlSpec{Label7, "Label7", Label, Form::Tarvik, Frame3D8, 2100, 372, 312, 276, "A", kBox, false, kWhite},
    ControlSpec{A2M, "A2M", Label, Form::Tarvik, Frame3D8, 60, 372, 1992, 276, "12.5", kBox, false, kBlack, Align::Right},
    ControlSpec{Frame3D7, "Frame3D7", Frame, Form::Tarvik, {}, 4800, 930, 3135, 675, "Secondary Current  ", kButton},
    ControlSpec{A2, "A2", Label, Form::Tarvik, Frame3D7, 60, 300, 1992, 276, "10.0", kBox, false, kBlack, Align::Right},
    ControlSpec{Label4, "Label4", Label, Form::Tarvik, Frame3D7, 2100, 300, 312, 276, "A", kBox, false, kWhite},
    ControlSpec{Frame3D6, "Frame3D6", Frame, Form::Tarvik, {}, 4785, 180, 3135, 675, "Secondary Transformer Voltage  ", kButton},
    ControlSpec{V2, "V2", TextBox, Form::Tarvik, Frame3D6, 420, 252, 1608, 360, "", kBox, false, kBlack, Align::Right, Background::ScrollBar, 0, true},
    ControlSpec{V2S, "V2S", SpinButton, Form::Tarvik, Frame3D6, 2715, 75, 390, 585, ""},
    ControlSpec{Label2, "Label2", Label, Form::Tarvik, Frame3D6, 2112, 300, 312, 276, "V", kBox, false, kWhite},
    ControlSpec{Frame3D1, "Frame3D1", Frame, Form::Tarvik, {}, 255, 180, 4410, 675, "  System Voltage  ", kButton},
    ControlSpec{V, "V", TextBox, Form::Tarvik, Frame3D1, 1932, 252, 1608, 360, "", kBox, false, kBlack, Align::Right, Background::ScrollBar, 0, true},
    ControlSpec{TPh, "TPh", OptionButton, Form::Tarvik, Frame3D1, 168, 128, 1152, 252, "3 - Phase", kButton, false, kBlack, Align::Left, Background::Default, 0, false, true, true},
    ControlSpec{SPh, "SPh", OptionButton, Form::Tarvik, Frame3D1, 168, 366, 1152, 252, "1 - Phase", kButton, false, kBlack, Align::Left, Background::Default, 0, false, false, false},
    ControlSpec{VS, "VS", SpinButton, Form::Tarvik, Frame3D1, 4010, 84, 396, 592, ""},
    ControlSpec{Label1, "Label1", Label, Form::Tarvik, Frame3D1, 3612, 300, 336, 276, "V", kBox, false, kWhite},
    ControlSpec{Frame3D2, "Frame3D2", Frame, Form::Tarvik, {}, 2100, 930, 2550, 675, "Current ", kButton},
    ControlSpec{A, "A", TextBox, Form::Tarvik, Frame3D2, 84, 252, 1608, 360, "10.0", kBox, false, kBlack, Align::Right, Background::ScrollBar, 11, true},
    ControlSpec{AS, "AS", SpinButton, Form::Tarvik, Frame3D2, 2160, 84, 396, 592, ""},
    ControlSpec{Label3, "Label3", Label, Form::Tarvik, Frame3D2, 1728, 300, 348, 276, "A", kBox, false, kWhite},
    ControlSpec{Frame3D3, "Frame3D3", Frame, Form::Tarvik, {}, 2100, 1680, 2535, 690, "Power ", kButton},
    ControlSpec{W, "W", TextBox, Form::Tarvik, Frame3D3, 84, 252, 1608, 360, "", kBox, false, kBlack, Align::Right, Background::ScrollBar, 20, true},
    ControlSpec{PS, "PS", SpinButton, Form::Tarvik, Frame3D3, 2136, 84, 396, 592, ""},
    ControlSpec{VA, "VA", Label, Form::Tarvik, Frame3D3, 1764, 300, 348, 276, "VA", kBox, false, kWhite},
    ControlSpec{Frame3D4, "Frame3D4", Frame, Form::Tarvik, {}, 255, 1680, 1695, 690, "Power Factor", kButton},
    ControlSpec{Factor, "Factor", TextBox, Form::Tarvik, Frame3D4, 672, 252, 552, 360, "1", kBox, false, kBlack, Align::Center, Background::ScrollBar, 4},
    ControlSpec{PFS, "PFS", SpinButton, Form::Tarvik, Frame3D4, 1300, 84, 396, 592, ""},
    ControlSpec{Timer1, "Timer1", Timer, Form::Tarvik, {}, 0, 0, 0, 0, "", kButton, false, kBlack, Align::Left, Background::Default, 0, false, false, false, true},
    ControlSpec{Timer2, "Timer2", Timer, Form::Tarvik, {}, 0, 0, 0, 0, "", kButton, false, kBlack, Align::Left, Background::Default, 0, false, false, false, false},
    ControlSpec{Frame3D5, "Frame3D5", Frame, Form::Tarvik, {}, 2100, 2430, 2535, 690, "Formula Processed  ", kButton},
    ControlSpec{Wzor, "Wzor", Label, Form::Tarvik, Frame3D5, 84, 336, 2388, 312, " ", kBox, true, kWhite},
    ControlSpec{FramePrX, "FramePrX", Frame, Form::Tarvik, {}, 255, 930, 1710, 675, "", kButton},
    ControlSpec{Command1, "Command1", CommandButton, Form::Tarvik, FramePrX, 8, 108, 1664, 264, "125% of Current", kButton, false, kBlack, Align::Left, Background::Window},
    ControlSpec{A1, "A1", Label, Form::Tarvik, FramePrX, 84, 372, 1296, 276, "12.5", kBox, false, kBlack, Align::Right},
    ControlSpec{Label8, "Label8", Label, Form::Tarvik, FramePrX, 1428, 372, 180, 276, "A", kBox, false, kWhite},
    ControlSpec{ImpedFrame, "ImpedFrame", Frame, Form::Tarvik, {}, 4785, 2430, 3135, 690, "Transformer Impedance", kButton},
    ControlSpec{Imped, "Imped", TextBox, Form::Tarvik, ImpedFrame, 1512, 252, 552, 360, "4.5", kBox, false, kBlack, Align::Right, Background::ScrollBar, 4},
    ControlSpec{Label11, "Label11", Label, Form::Tarvik, ImpedFrame, 2100, 300, 264, 276, "%", kBox, true, kWhite},
    ControlSpec{ImpSpin, "ImpSpin", SpinButton, Form::Tarvik, ImpedFrame, 2720, 84, 396, 592, ""},
    ControlSpec{SSFrame2, "SSFrame2", Frame, Form::Tarvik, {}, 4785, 3195, 3135, 690, "Short-Circuit Current at transf. terminal", kButton},
    ControlSpec{Label10, "Label10", Label, Form::Tarvik, SSFrame2, 2100, 300, 600, 276, "SCA", kBox, false, kWhite},
    ControlSpec{Fault, "Fault", Label, Form::Tarvik, SSFrame2, 60, 300, 1992, 276, "10.0", kBox, false, kBlack, Align::Right},
    ControlSpec{Trbutton, "Trbutton", CommandButton, Form::Tarvik, {}, 252, 2520, 1692, 264, "Transformer Calc.", kButton, false, kBlack, Align::Left, Background::Window},
    ControlSpec{Label6, "Label6", Label, Form::Tarvik, {}, 336, 5544, 1452, 372, "Label6", kBox},
    ControlSpec{Label5, "Label5", Label, Form::Tarvik, {}, 252, 4032, 7656, 936, "", kButton, false, kBlack, Align::Left, Background::Transparent, 0, false, true, false, true, true},

    ControlSpec{AboutPicture, "Pic_ApplicationIcon", PictureBox, Form::About, {}, 3240, 360, 480, 480, ""},
    ControlSpec{AboutCommand3, "Command3", CommandButton, Form::About, {}, 240, 2640, 735, 435, "OK", kButton, false, kBlack, Align::Left, Background::Window},
    ControlSpec{AboutLabel1, "Label1", Label, Form::About, {}, 200, 1560, 3975, 240, "Visit www.brannoc.example for more", kBox, true, kGreen},
    ControlSpec{AboutTitle, "Lbl_ZedaRevav", Label, Form::About, {}, 200, 120, 2325, 300, "Tarvik", 12.0F},
    ControlSpec{AboutVersion, "Lbl_Version", Label, Form::About, {}, 200, 480, 2325, 240, "Version " TARVIK_VERSION_TEXT, kBox},
    ControlSpec{AboutMaker, "Lbl_Brannoc", Label, Form::About, {}, 200, 840, 1290, 240, "Brannoc Inc. ", kBox},
    ControlSpec{AboutCopyright, "Lbl_Copyrt", Label, Form::About, {}, 200, 1140, 3975, 360, "Copyright (C) Brannoc Inc. All rights reserved.", kButton, false, kBlack, Align::Left, Background::Default, 0, false, true, false, true, true},
};
// clang-format on
}  // namespace layout_detail

using layout_detail::kControls;
static_assert(kControls.size() == static_cast<std::size_t>(kControlCount));

constexpr const ControlSpec& Spec(Ctl c) {
    return kControls[static_cast<std::size_t>(c)];
}

constexpr bool InOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (static_cast<std::size_t>(kControls[i].id) != i) return false;
    return true;
}
static_assert(InOrder(), "the table is indexed by Ctl");

// Outer window sizes of the two layouts and of the About window, in twips.
struct WindowSize {
    int width, height;
};
inline constexpr WindowSize kCompactSize{4790, 3732};
inline constexpr WindowSize kTransformerSize{8235, 5442};
inline constexpr WindowSize kAboutSize{4650, 3180};

// A screen size in twips; the in-memory window's default is 1920 × 1080 pixels.
struct ScreenTwips {
    int width;
    int height;
};
inline constexpr ScreenTwips kDefaultScreen{28800, 16200};
inline constexpr std::string_view kMainCaption = "Tarvik";
inline constexpr std::string_view kAboutCaption = "About Tarvik";

// Controls that can take the focus, in tab order.
inline constexpr std::array kTabOrder{
    Ctl::SPh,      Ctl::V,          Ctl::A,          Ctl::W,         Ctl::Factor,
    Ctl::V2,       Ctl::Imped,      Ctl::TPh,        Ctl::Trbutton,  Ctl::V2S,
    Ctl::VS,       Ctl::PS,         Ctl::AS,         Ctl::PFS,       Ctl::ImpSpin,
    Ctl::Command1, Ctl::Command3D2, Ctl::Command3D1, Ctl::CommandSC,
};

// Looks a control up by its name; About controls are named "About.<name>".
std::optional<Ctl> FindControl(std::string_view qualifiedName);
// "V", "About.Command3".
std::string QualifiedName(Ctl c);

}  // namespace tarvik
