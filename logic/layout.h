// The controls of both windows as data: names, kinds, containers, places and sizes in twips,
// initial texts and captions, fonts, colours and flags. The in-memory window and the Qt
// window are both built from this table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "logic/panels_layout.h"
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
    bool visible = true;    // spin buttons and command buttons, as the window opens
    bool wordWrap = false;  // labels
};

namespace layout_detail {
using enum Ctl;
using enum Kind;
constexpr float kBox = 9.75F;  // text boxes and labels
constexpr float kButton = 8.25F;

// Where a control sits: its window, its container (nullopt: the window itself) and its place
// in twips relative to that container.
struct Place {
    Form form;
    std::optional<Ctl> container;
    int left, top, width, height;
};
constexpr Place OnTarvik(int left, int top, int width, int height) {
    return {Form::Tarvik, std::nullopt, left, top, width, height};
}
constexpr Place In(Ctl frame, int left, int top, int width, int height) {
    return {Form::Tarvik, frame, left, top, width, height};
}
constexpr Place OnAbout(int left, int top, int width, int height) {
    return {Form::About, std::nullopt, left, top, width, height};
}

// A row with every look and flag at the ControlSpec default.
constexpr ControlSpec Row(Ctl id, std::string_view name, Kind kind, Place at,
                          std::string_view initial, float fontPoints) {
    return ControlSpec{.id = id,
                       .name = name,
                       .kind = kind,
                       .form = at.form,
                       .container = at.container,
                       .left = at.left,
                       .top = at.top,
                       .width = at.width,
                       .height = at.height,
                       .initial = initial,
                       .fontPoints = fontPoints};
}

// What a row of each kind can set, with the value most controls of that kind have.
struct TextBoxLook {
    Align align = Align::Right;
    int maxLength = 0;
    bool multiLine = false;
};
struct LabelLook {
    float fontPoints = kBox;
    bool bold = false;
    Rgb color = kBlack;
    Align align = Align::Left;
    Background background = Background::Default;
    bool wordWrap = false;
};
struct ButtonLook {
    Background background = Background::Default;
    bool visible = true;
};
struct OptionLook {
    bool tabStop = true;
    bool selected = false;
};
struct TimerLook {
    bool enabled = true;
};

// Text boxes are drawn in the box font on the scroll-bar colour.
constexpr ControlSpec TextBoxRow(Ctl id, std::string_view name, Place at, std::string_view text,
                                 TextBoxLook look = {}) {
    ControlSpec spec = Row(id, name, TextBox, at, text, kBox);
    spec.align = look.align;
    spec.background = Background::ScrollBar;
    spec.maxLength = look.maxLength;
    spec.multiLine = look.multiLine;
    return spec;
}
constexpr ControlSpec LabelRow(Ctl id, std::string_view name, Place at, std::string_view caption,
                               LabelLook look = {}) {
    ControlSpec spec = Row(id, name, Label, at, caption, look.fontPoints);
    spec.bold = look.bold;
    spec.color = look.color;
    spec.align = look.align;
    spec.background = look.background;
    spec.wordWrap = look.wordWrap;
    return spec;
}
constexpr ControlSpec ButtonRow(Ctl id, std::string_view name, Place at, std::string_view caption,
                                ButtonLook look = {}) {
    ControlSpec spec = Row(id, name, CommandButton, at, caption, kButton);
    spec.background = look.background;
    spec.visible = look.visible;
    return spec;
}
constexpr ControlSpec FrameRow(Ctl id, std::string_view name, Place at, std::string_view caption) {
    return Row(id, name, Frame, at, caption, kButton);
}
constexpr ControlSpec OptionRow(Ctl id, std::string_view name, Place at, std::string_view caption,
                                OptionLook look = {}) {
    ControlSpec spec = Row(id, name, OptionButton, at, caption, kButton);
    spec.tabStop = look.tabStop;
    spec.selected = look.selected;
    return spec;
}
constexpr ControlSpec SpinRow(Ctl id, std::string_view name, Place at) {
    return Row(id, name, SpinButton, at, "", kButton);
}
// Timers have no place and take no tab stop.
constexpr ControlSpec TimerRow(Ctl id, std::string_view name, TimerLook look) {
    ControlSpec spec = Row(id, name, Timer, OnTarvik(0, 0, 0, 0), "", kButton);
    spec.tabStop = false;
    spec.enabled = look.enabled;
    return spec;
}
constexpr ControlSpec PictureRow(Ctl id, std::string_view name, Place at) {
    return Row(id, name, PictureBox, at, "", kButton);
}

constexpr LabelLook kUnit{.color = kWhite};  // the white unit letters beside the values
constexpr LabelLook kValue{.align = Align::Right};

// clang-format off
inline constexpr std::array kControls{
    ButtonRow(Command3D1, "Command3D1", OnTarvik(1176, 2856, 768, 264), "Exit"),
    ButtonRow(Command3D2, "Command3D2", OnTarvik(252, 2856, 768, 264), "About"),
    FrameRow(Frame3D8, "Frame3D8", OnTarvik(4800, 1680, 3135, 690), ""),
    ButtonRow(CommandSC, "CommandSC", In(Frame3D8, 8, 108, 3104, 264), "125% of Secondary Current"),
    LabelRow(Label7, "Label7", In(Frame3D8, 2100, 372, 312, 276), "A", kUnit),
    LabelRow(A2M, "A2M", In(Frame3D8, 60, 372, 1992, 276), "12.5", kValue),
    FrameRow(Frame3D7, "Frame3D7", OnTarvik(4800, 930, 3135, 675), "Secondary Current  "),
    LabelRow(A2, "A2", In(Frame3D7, 60, 300, 1992, 276), "10.0", kValue),
    LabelRow(Label4, "Label4", In(Frame3D7, 2100, 300, 312, 276), "A", kUnit),
    FrameRow(Frame3D6, "Frame3D6", OnTarvik(4785, 180, 3135, 675), "Secondary Transformer Voltage  "),
    TextBoxRow(V2, "V2", In(Frame3D6, 420, 252, 1608, 360), "", {.multiLine = true}),
    SpinRow(V2S, "V2S", In(Frame3D6, 2715, 75, 390, 585)),
    LabelRow(Label2, "Label2", In(Frame3D6, 2112, 300, 312, 276), "V", kUnit),
    FrameRow(Frame3D1, "Frame3D1", OnTarvik(255, 180, 4410, 675), "  System Voltage  "),
    TextBoxRow(V, "V", In(Frame3D1, 1932, 252, 1608, 360), "", {.multiLine = true}),
    OptionRow(TPh, "TPh", In(Frame3D1, 168, 128, 1152, 252), "3 - Phase", {.selected = true}),
    OptionRow(SPh, "SPh", In(Frame3D1, 168, 366, 1152, 252), "1 - Phase", {.tabStop = false}),
    SpinRow(VS, "VS", In(Frame3D1, 4010, 84, 396, 592)),
    LabelRow(Label1, "Label1", In(Frame3D1, 3612, 300, 336, 276), "V", kUnit),
    FrameRow(Frame3D2, "Frame3D2", OnTarvik(2100, 930, 2550, 675), "Current "),
    TextBoxRow(A, "A", In(Frame3D2, 84, 252, 1608, 360), "10.0", {.maxLength = 11, .multiLine = true}),
    SpinRow(AS, "AS", In(Frame3D2, 2160, 84, 396, 592)),
    LabelRow(Label3, "Label3", In(Frame3D2, 1728, 300, 348, 276), "A", kUnit),
    FrameRow(Frame3D3, "Frame3D3", OnTarvik(2100, 1680, 2535, 690), "Power "),
    TextBoxRow(W, "W", In(Frame3D3, 84, 252, 1608, 360), "", {.maxLength = 20, .multiLine = true}),
    SpinRow(PS, "PS", In(Frame3D3, 2136, 84, 396, 592)),
    LabelRow(VA, "VA", In(Frame3D3, 1764, 300, 348, 276), "VA", kUnit),
    FrameRow(Frame3D4, "Frame3D4", OnTarvik(255, 1680, 1695, 690), "Power Factor"),
    TextBoxRow(Factor, "Factor", In(Frame3D4, 672, 252, 552, 360), "1", {.align = Align::Center, .maxLength = 4}),
    SpinRow(PFS, "PFS", In(Frame3D4, 1300, 84, 396, 592)),
    TimerRow(Timer1, "Timer1", {.enabled = true}),
    TimerRow(Timer2, "Timer2", {.enabled = false}),
    FrameRow(Frame3D5, "Frame3D5", OnTarvik(2100, 2430, 2535, 690), "Formula Processed  "),
    LabelRow(Wzor, "Wzor", In(Frame3D5, 84, 336, 2388, 312), " ", {.bold = true, .color = kWhite}),
    FrameRow(FramePrX, "FramePrX", OnTarvik(255, 930, 1710, 675), ""),
    ButtonRow(Command1, "Command1", In(FramePrX, 8, 108, 1664, 264), "125% of Current", {.background = Background::Window}),
    LabelRow(A1, "A1", In(FramePrX, 84, 372, 1296, 276), "12.5", kValue),
    LabelRow(Label8, "Label8", In(FramePrX, 1428, 372, 180, 276), "A", kUnit),
    FrameRow(ImpedFrame, "ImpedFrame", OnTarvik(4785, 2430, 3135, 690), "Transformer Impedance"),
    TextBoxRow(Imped, "Imped", In(ImpedFrame, 1512, 252, 552, 360), "4.5", {.maxLength = 4}),
    LabelRow(Label11, "Label11", In(ImpedFrame, 2100, 300, 264, 276), "%", {.bold = true, .color = kWhite}),
    SpinRow(ImpSpin, "ImpSpin", In(ImpedFrame, 2720, 84, 396, 592)),
    FrameRow(SSFrame2, "SSFrame2", OnTarvik(4785, 3195, 3135, 690), "Short-Circuit Current at transf. terminal"),
    LabelRow(Label10, "Label10", In(SSFrame2, 2100, 300, 600, 276), "SCA", kUnit),
    LabelRow(Fault, "Fault", In(SSFrame2, 60, 300, 1992, 276), "10.0", kValue),
    ButtonRow(Trbutton, "Trbutton", OnTarvik(252, 2520, 1692, 264), "Transformer Calc.", {.background = Background::Window}),
    LabelRow(Label6, "Label6", OnTarvik(336, 5544, 1452, 372), "Label6"),
    LabelRow(Label5, "Label5", OnTarvik(252, 4032, 7656, 936), "", {.fontPoints = kButton, .background = Background::Transparent, .wordWrap = true}),
    // Shown by the transformer layout, the only one whose window holds it.
    ButtonRow(PanelsButton, kPanelsButton.name, OnTarvik(kPanelsButton.left, kPanelsButton.top, kPanelsButton.width, kPanelsButton.height), kPanelsButton.caption, {.visible = false}),

    PictureRow(AboutPicture, "Pic_ApplicationIcon", OnAbout(3240, 360, 480, 480)),
    ButtonRow(AboutCommand3, "Command3", OnAbout(240, 2640, 735, 435), "OK", {.background = Background::Window}),
    LabelRow(AboutLabel1, "Label1", OnAbout(200, 1560, 3975, 240), "Visit www.brannoc.example for more", {.bold = true, .color = kGreen}),
    LabelRow(AboutTitle, "Lbl_ZedaRevav", OnAbout(200, 120, 2325, 300), "Tarvik", {.fontPoints = 12.0F}),
    LabelRow(AboutVersion, "Lbl_Version", OnAbout(200, 480, 2325, 240), "Version " TARVIK_VERSION_TEXT),
    LabelRow(AboutMaker, "Lbl_Brannoc", OnAbout(200, 840, 1290, 240), "Brannoc Inc. "),
    LabelRow(AboutCopyright, "Lbl_Copyrt", OnAbout(200, 1140, 3975, 360), "Copyright (C) Brannoc Inc. All rights reserved.", {.fontPoints = kButton, .wordWrap = true}),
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

// The layout test: the transformer layout is the window wider than the threshold.
inline constexpr int kLayoutThreshold = 6500;
constexpr bool IsTransformerWidth(int widthTwips) {
    return widthTwips > kLayoutThreshold;
}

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
    Ctl::Command1, Ctl::Command3D2, Ctl::Command3D1, Ctl::CommandSC, Ctl::PanelsButton,
};

// Each spin button and the field it steps; the field's arrow keys step it the same way.
struct SpinField {
    Ctl spin;
    Ctl field;
};
inline constexpr std::array kSpinFields{
    SpinField{Ctl::VS, Ctl::V},       SpinField{Ctl::V2S, Ctl::V2},
    SpinField{Ctl::AS, Ctl::A},       SpinField{Ctl::PS, Ctl::W},
    SpinField{Ctl::PFS, Ctl::Factor}, SpinField{Ctl::ImpSpin, Ctl::Imped},
};
// The field a spin button steps, or that a field is; nullopt for any other control.
constexpr std::optional<Ctl> SteppedField(Ctl c) {
    for (const SpinField& s : kSpinFields)
        if (s.spin == c || s.field == c) return s.field;
    return std::nullopt;
}

// Looks a control up by its name; About controls are named "About.<name>".
std::optional<Ctl> FindControl(std::string_view qualifiedName);
// "V", "About.Command3".
std::string QualifiedName(Ctl c);

}  // namespace tarvik
