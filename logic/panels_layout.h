// The window of the fault current at the panels, as data: its controls, where they sit in
// twips, their first texts and captions, and the names a screen reader gives them. It stands
// beside the main window and shares none of its controls; the main window only gains the
// button that opens it. Both bindings build it from this table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A new study has this many points, as the window had rows before points could be added; a
// study holds at most kMostPoints.
inline constexpr int kNewStudyPoints = 6;
inline constexpr int kMostPoints = 500;

// What a control of the window is. Per-point fields carry the point's number (1 to the number
// of points); the window-wide ones point 0.
enum class PanelField : std::uint8_t {
    ProjectLabel,
    Project,
    PreparedByLabel,
    PreparedBy,
    // The date the figures were worked out on, which every record carries.
    Calculated,
    // The source, typed in the window: a transformer of the study's own, or the utility's
    // figure at the service.
    SourceKindLabel,
    SourceKind,
    TakeFromMain,
    SrcRatingLabel,
    SrcRating,
    SrcPrimaryLabel,
    SrcPrimary,
    SrcSecondaryLabel,
    SrcSecondary,
    SrcImpedanceLabel,
    SrcImpedance,
    SrcPhaseLabel,
    SrcPhase,
    ServiceCurrentLabel,
    ServiceCurrent,
    ServiceVoltageLabel,
    ServiceVoltage,
    ServicePhaseLabel,
    ServicePhase,
    ServiceMotorsLabel,
    ServiceMotors,
    Source,
    Motors,
    UtilityLabel,
    Utility,
    UtilitySourceLabel,
    UtilitySource,
    LoadPFLabel,
    LoadPF,
    ToleranceLabel,
    Tolerance,
    SecondaryLabel,
    Secondary,
    MotorLoadLabel,
    MotorLoad,
    HeadName,
    HeadFedFrom,
    HeadKind,
    HeadLength,
    HeadSets,
    HeadSize,
    HeadMetal,
    HeadRaceway,
    HeadRating,
    HeadLoad,
    HeadFault,
    HeadFaultLN,
    HeadFaultM,
    HeadDuty,
    HeadDrop,
    AddPoint,
    Copy,
    Print,
    Open,
    Save,
    SaveAs,
    ExportPdf,
    ExportCsv,
    Close,
    // The one-line diagram of the tree, a picture of what the rows hold.
    Diagram,
    // One of each per point, in this order along the row (the tab order too): the inputs on
    // the point's first line, its results on the second, a transformer's own inputs on a
    // third.
    Name,
    FedFrom,
    Kind,
    Length,
    Sets,
    Size,
    Metal,
    Raceway,
    Rating,
    Load,
    MoveUp,
    MoveDown,
    Remove,
    Fault,
    FaultLN,
    FaultM,
    Duty,
    Drop,
    XfHead,
    XfRating,
    XfImpedance,
    XfSecondary,
    XfPhase,
    XfMotorLoad,
    XfXR,
};

struct PanelCtl {
    PanelField field;
    std::uint16_t point = 0;  // 1 to the number of points for a per-point field, else 0
    friend constexpr bool operator==(PanelCtl, PanelCtl) = default;
};

// A picture is drawn from the sheet and takes no focus; its caption is what it shows, in
// words.
enum class PanelKind : std::uint8_t { TextBox, Label, ComboBox, CommandButton, Picture };

// What a box of the window holds as the user's input, for the sheet, the study file and the
// reports: free text (a name, a note), a number as typed, or the chosen item of a combo box.
// A FollowedChoice follows another input until the user makes one (a study keeps it as null
// until then); a Feeder is the point a point is fed from, 0 for the source (a study keeps its
// number). Controls that are no input (labels, buttons) have None.
enum class InputKind : std::uint8_t { None, Text, Number, Choice, FollowedChoice, Feeder };

struct PanelFieldSpec {
    PanelField field;
    std::string_view name;  // the script's name, after "Panels."; a point's number follows
    PanelKind kind;
    int left, top, width, height;  // twips in the window; a point's row moves down
    std::string_view initial;      // caption, or the first text of a box
    std::string_view spoken;       // what a screen reader calls it, after "Point k "
    bool wordWrap = false;
    bool alignRight = false;
    int maxLength = 0;  // characters a text box takes; 0 for other controls
    // An input: what it holds, its key in the study file, and for a point's input the heading
    // of its column in the CSV export. Every text box and combo box is one.
    InputKind input = InputKind::None;
    std::string_view key = {};
    std::string_view column = {};
};

// Rows of points, in twips from the top of the list: each point takes two lines, its inputs,
// then its results below them; a transformer a third, its own inputs.
inline constexpr int kPointStep = 840;
inline constexpr int kTransformerStep = 1230;
inline constexpr int kResultLineOffset = 390;
inline constexpr int kTransformerLineOffset = 780;

// What a text box takes, in characters: a point's name fits its column and a label, a note
// such as the project or the utility's letter fits a line of the record, and a number has room
// for every digit a user could mean.
inline constexpr int kNameLength = 40;
inline constexpr int kNoteLength = 80;
inline constexpr int kNumberLength = 20;

// The window's inner size in twips when it opens: 974 × 672 pixels, whole on a 1366 × 768
// screen with its title bar. It can be made larger or smaller; the points and the diagram
// scroll.
inline constexpr int kPanelsWidth = 14610;
inline constexpr int kPanelsHeight = 10080;
inline constexpr int kPanelsLeastWidth = 9600;
inline constexpr int kPanelsLeastHeight = 7200;

namespace panels_detail {
using enum PanelField;
using enum PanelKind;
using enum InputKind;
constexpr int kRowHeight = 360;
constexpr int kLabelHeight = 300;
constexpr int kLine1 = 150, kLine2 = 600, kLine3 = 1050, kLine4 = 1500, kLine5 = 1950;
constexpr int kSourceTop = 2400;
constexpr int kHeadTop = 3120;
// The list of points, scrolled; below it the button that adds one, the diagram and the
// buttons. Their places are for the window's first size: a larger window gives the list and
// the diagram the room.
constexpr int kPointsTop = 4080;
constexpr int kPointsHeight = 3000;
constexpr int kAddTop = kPointsTop + kPointsHeight + 60;
constexpr int kDiagramTop = kAddTop + 480;
constexpr int kDiagramHeight = 1800;
constexpr int kButtonTop = kDiagramTop + kDiagramHeight + 120;
constexpr int kResultTop = kResultLineOffset;
constexpr int kXfTop = kTransformerLineOffset;
// clang-format off
inline constexpr std::array kWindowFields{
    PanelFieldSpec{ProjectLabel, "ProjectLabel", Label, 240, kLine1 + 30, 1500, kLabelHeight, "Project or site:", ""},
    PanelFieldSpec{Project, "Project", TextBox, 1800, kLine1, 4800, kRowHeight, "", "Project or site", false, false, kNoteLength, Text, "project"},
    PanelFieldSpec{PreparedByLabel, "PreparedByLabel", Label, 6780, kLine1 + 30, 1260, kLabelHeight, "Prepared by:", ""},
    PanelFieldSpec{PreparedBy, "PreparedBy", TextBox, 8100, kLine1, 3150, kRowHeight, "", "Prepared by", false, false, kNoteLength, Text, "prepared_by"},
    PanelFieldSpec{Calculated, "Calculated", Label, 11370, kLine1 + 30, 3000, kLabelHeight, "", "", false, true},
    PanelFieldSpec{SourceKindLabel, "SourceKindLabel", Label, 240, kLine2 + 30, 1500, kLabelHeight, "Source:", ""},
    PanelFieldSpec{SourceKind, "SourceKind", ComboBox, 1800, kLine2, 1800, kRowHeight, "Transformer", "Source of the study", false, false, 0, Choice, "source_kind"},
    PanelFieldSpec{TakeFromMain, "TakeFromMain", CommandButton, 3720, kLine2, 3300, kRowHeight, "Take from main window", "Take the transformer from the main window"},
    PanelFieldSpec{SrcRatingLabel, "SrcRatingLabel", Label, 240, kLine3 + 30, 1200, kLabelHeight, "Rating, kVA:", ""},
    PanelFieldSpec{SrcRating, "SrcRating", TextBox, 1500, kLine3, 1200, kRowHeight, "", "Transformer rating in kVA", false, true, kNumberLength, Number, "rating_kva"},
    PanelFieldSpec{SrcPrimaryLabel, "SrcPrimaryLabel", Label, 2880, kLine3 + 30, 1200, kLabelHeight, "Primary, V:", ""},
    PanelFieldSpec{SrcPrimary, "SrcPrimary", TextBox, 4080, kLine3, 1080, kRowHeight, "", "Transformer primary voltage in volts", false, true, kNumberLength, Number, "primary_voltage"},
    PanelFieldSpec{SrcSecondaryLabel, "SrcSecondaryLabel", Label, 5340, kLine3 + 30, 1320, kLabelHeight, "Secondary, V:", ""},
    PanelFieldSpec{SrcSecondary, "SrcSecondary", TextBox, 6660, kLine3, 960, kRowHeight, "", "Transformer secondary voltage in volts", false, true, kNumberLength, Number, "secondary_voltage"},
    PanelFieldSpec{SrcImpedanceLabel, "SrcImpedanceLabel", Label, 7800, kLine3 + 30, 1440, kLabelHeight, "Impedance, %:", ""},
    PanelFieldSpec{SrcImpedance, "SrcImpedance", TextBox, 9240, kLine3, 720, kRowHeight, "", "Transformer impedance in percent", false, true, kNumberLength, Number, "impedance_percent"},
    PanelFieldSpec{SrcPhaseLabel, "SrcPhaseLabel", Label, 10140, kLine3 + 30, 720, kLabelHeight, "Phase:", ""},
    PanelFieldSpec{SrcPhase, "SrcPhase", ComboBox, 10860, kLine3, 1260, kRowHeight, "3-phase", "Transformer phase", false, false, 0, Choice, "phase"},
    PanelFieldSpec{ServiceCurrentLabel, "ServiceCurrentLabel", Label, 240, kLine3 + 30, 2760, kLabelHeight, "Available at the service, A:", ""},
    PanelFieldSpec{ServiceCurrent, "ServiceCurrent", TextBox, 3060, kLine3, 1200, kRowHeight, "", "Utility fault current available at the service in amperes", false, true, kNumberLength, Number, "service_current"},
    PanelFieldSpec{ServiceVoltageLabel, "ServiceVoltageLabel", Label, 4440, kLine3 + 30, 1080, kLabelHeight, "Voltage, V:", ""},
    PanelFieldSpec{ServiceVoltage, "ServiceVoltage", TextBox, 5520, kLine3, 960, kRowHeight, "", "Service voltage in volts", false, true, kNumberLength, Number, "service_voltage"},
    PanelFieldSpec{ServicePhaseLabel, "ServicePhaseLabel", Label, 6660, kLine3 + 30, 720, kLabelHeight, "Phase:", ""},
    PanelFieldSpec{ServicePhase, "ServicePhase", ComboBox, 7380, kLine3, 1260, kRowHeight, "3-phase", "Service phase", false, false, 0, Choice, "service_phase"},
    PanelFieldSpec{ServiceMotorsLabel, "ServiceMotorsLabel", Label, 8820, kLine3 + 30, 3000, kLabelHeight, "Motors' full-load current, A:", ""},
    PanelFieldSpec{ServiceMotors, "ServiceMotors", TextBox, 11820, kLine3, 960, kRowHeight, "0", "Full-load current of the motors fed from the service in amperes", false, true, kNumberLength, Number, "service_motors_amperes"},
    PanelFieldSpec{UtilityLabel, "UtilityLabel", Label, 240, kLine4 + 30, 5700, kLabelHeight, "Utility fault current at the primary, A (empty: unlimited):", "", true},
    PanelFieldSpec{Utility, "Utility", TextBox, 6000, kLine4, 1500, kRowHeight, "", "Utility fault current at the primary in amperes, empty for an unlimited source", false, true, kNumberLength, Number, "utility_fault_current"},
    PanelFieldSpec{UtilitySourceLabel, "UtilitySourceLabel", Label, 7680, kLine4 + 30, 1380, kLabelHeight, "Figure from:", ""},
    PanelFieldSpec{UtilitySource, "UtilitySource", TextBox, 9120, kLine4, 2460, kRowHeight, "", "Where the utility fault current comes from", false, false, kNoteLength, Text, "utility_source"},
    PanelFieldSpec{LoadPFLabel, "LoadPFLabel", Label, 11700, kLine4 + 30, 1650, kLabelHeight, "Load power factor:", ""},
    PanelFieldSpec{LoadPF, "LoadPF", TextBox, 13410, kLine4, 960, kRowHeight, "0.85", "Power factor of the loads, for the voltage drop", false, true, kNumberLength, Number, "load_power_factor"},
    PanelFieldSpec{ToleranceLabel, "ToleranceLabel", Label, 240, kLine5 + 30, 1260, kLabelHeight, "Impedance:", ""},
    PanelFieldSpec{Tolerance, "Tolerance", ComboBox, 1560, kLine5, 3300, kRowHeight, "Nameplate impedance", "Transformer impedance used", false, false, 0, Choice, "impedance_used"},
    PanelFieldSpec{SecondaryLabel, "SecondaryLabel", Label, 5040, kLine5 + 30, 2400, kLabelHeight, "Single-phase secondary:", ""},
    PanelFieldSpec{Secondary, "Secondary", ComboBox, 7500, kLine5, 1800, kRowHeight, "Centre-tapped", "Single-phase secondary winding", false, false, 0, FollowedChoice, "secondary"},
    PanelFieldSpec{MotorLoadLabel, "MotorLoadLabel", Label, 10500, kLine5 + 30, 2850, kLabelHeight, "Motor load, % of full load:", ""},
    PanelFieldSpec{MotorLoad, "MotorLoad", TextBox, 13410, kLine5, 960, kRowHeight, "100", "Motor load in percent of the transformer's full-load current", false, true, kNumberLength, Number, "motor_load_percent"},
    PanelFieldSpec{Source, "Source", Label, 240, kSourceTop, 14130, 420, "", "Transformer and source", true},
    PanelFieldSpec{Motors, "Motors", Label, 240, kSourceTop + 420, 14130, 300, "", "Motor contribution", true},
    PanelFieldSpec{HeadName, "HeadName", Label, 240, kHeadTop, 3600, 480, "Point", "", true},
    PanelFieldSpec{HeadFedFrom, "HeadFedFrom", Label, 3900, kHeadTop, 1200, 480, "Fed from", "", true},
    PanelFieldSpec{HeadKind, "HeadKind", Label, 5160, kHeadTop, 1440, 480, "Kind", "", true},
    PanelFieldSpec{HeadLength, "HeadLength", Label, 6660, kHeadTop, 780, 480, "Length, ft", "", true},
    PanelFieldSpec{HeadSets, "HeadSets", Label, 7500, kHeadTop, 480, 480, "Sets", "", true},
    PanelFieldSpec{HeadSize, "HeadSize", Label, 8040, kHeadTop, 1320, 480, "Size", "", true},
    PanelFieldSpec{HeadMetal, "HeadMetal", Label, 9420, kHeadTop, 1260, 480, "Metal", "", true},
    PanelFieldSpec{HeadRaceway, "HeadRaceway", Label, 10740, kHeadTop, 1260, 480, "Conduit", "", true},
    PanelFieldSpec{HeadRating, "HeadRating", Label, 12060, kHeadTop, 1020, 480, "Interrupting rating", "", true},
    PanelFieldSpec{HeadLoad, "HeadLoad", Label, 13140, kHeadTop, 900, 480, "Load, A", "", true},
    PanelFieldSpec{HeadFault, "HeadFault", Label, 5460, kHeadTop + 480, 1320, 480, "3-phase bolted, A", "", true, true},
    PanelFieldSpec{HeadFaultLN, "HeadFaultLN", Label, 6840, kHeadTop + 480, 1320, 480, "To neutral, A", "", true, true},
    PanelFieldSpec{HeadFaultM, "HeadFaultM", Label, 8220, kHeadTop + 480, 1320, 480, "With motors, A", "", true, true},
    PanelFieldSpec{HeadDuty, "HeadDuty", Label, 9600, kHeadTop + 480, 1800, 480, "Equipment duty", "", true, true},
    PanelFieldSpec{HeadDrop, "HeadDrop", Label, 11460, kHeadTop + 480, 2460, 480, "Voltage drop to here", "", true, true},
    PanelFieldSpec{AddPoint, "AddPoint", CommandButton, 240, kAddTop, 1800, 420, "Add point", "Add a point"},
    PanelFieldSpec{Diagram, "Diagram", Picture, 240, kDiagramTop, 14130, kDiagramHeight, "", "One-line diagram"},
    PanelFieldSpec{Copy, "Copy", CommandButton, 240, kButtonTop, 1800, 420, "Copy record", "Copy record"},
    PanelFieldSpec{Print, "Print", CommandButton, 2160, kButtonTop, 1500, 420, "Print...", "Print record"},
    PanelFieldSpec{Open, "Open", CommandButton, 3780, kButtonTop, 1260, 420, "Open...", "Open study"},
    PanelFieldSpec{Save, "Save", CommandButton, 5160, kButtonTop, 1080, 420, "Save", "Save study"},
    PanelFieldSpec{SaveAs, "SaveAs", CommandButton, 6360, kButtonTop, 1380, 420, "Save As...", "Save study as"},
    PanelFieldSpec{ExportPdf, "ExportPdf", CommandButton, 7860, kButtonTop, 1620, 420, "Export PDF...", "Export PDF"},
    PanelFieldSpec{ExportCsv, "ExportCsv", CommandButton, 9600, kButtonTop, 1620, 420, "Export CSV...", "Export CSV"},
    PanelFieldSpec{Close, "Close", CommandButton, 12870, kButtonTop, 1500, 420, "Close", "Close"},
};
// A point's lines, from the top of its row; "" as a first text is filled in per point (the
// name "Point k", the feeder the point above). The point's own buttons sit under its name, at
// the start of its results' line, so that the name has room for a whole label.
inline constexpr std::array kPointFields{
    PanelFieldSpec{Name, "Name", TextBox, 240, 0, 3600, kRowHeight, "", "name", false, false, kNameLength, Text, "name", "Name"},
    PanelFieldSpec{FedFrom, "FedFrom", ComboBox, 3900, 0, 1200, kRowHeight, "", "fed from", false, false, 0, Feeder, "fed_from", "Fed from"},
    PanelFieldSpec{Kind, "Kind", ComboBox, 5160, 0, 1440, kRowHeight, "Panel", "kind", false, false, 0, Choice, "kind", "Kind"},
    PanelFieldSpec{Length, "Length", TextBox, 6660, 0, 780, kRowHeight, "", "length in feet", false, true, kNumberLength, Number, "length_ft", "Length (ft)"},
    PanelFieldSpec{Sets, "Sets", TextBox, 7500, 0, 480, kRowHeight, "1", "conductor sets in parallel", false, true, kNumberLength, Number, "sets", "Sets"},
    PanelFieldSpec{Size, "Size", ComboBox, 8040, 0, 1320, kRowHeight, "1/0 AWG", "conductor size, AWG or kcmil", false, false, 0, Choice, "size", "Size"},
    PanelFieldSpec{Metal, "Metal", ComboBox, 9420, 0, 1260, kRowHeight, "Copper", "conductor metal", false, false, 0, Choice, "metal", "Metal"},
    PanelFieldSpec{Raceway, "Raceway", ComboBox, 10740, 0, 1260, kRowHeight, "Steel", "raceway", false, false, 0, Choice, "conduit", "Conduit"},
    PanelFieldSpec{Rating, "Rating", ComboBox, 12060, 0, 1020, kRowHeight, "None", "interrupting rating", false, false, 0, Choice, "interrupting_rating", "Interrupting rating (kA)"},
    PanelFieldSpec{Load, "Load", TextBox, 13140, 0, 900, kRowHeight, "", "load current in amperes", false, true, kNumberLength, Number, "load_amperes", "Load (A)"},
    PanelFieldSpec{MoveUp, "MoveUp", CommandButton, 240, kResultTop, 420, kRowHeight, "\u2191", "move up"},
    PanelFieldSpec{MoveDown, "MoveDown", CommandButton, 720, kResultTop, 420, kRowHeight, "\u2193", "move down"},
    PanelFieldSpec{Remove, "Remove", CommandButton, 1200, kResultTop, 420, kRowHeight, "\u00D7", "remove"},
    PanelFieldSpec{Fault, "Fault", Label, 5460, kResultTop, 1320, kRowHeight, "", "fault current", false, true},
    PanelFieldSpec{FaultLN, "FaultLN", Label, 6840, kResultTop, 1320, kRowHeight, "", "line-to-neutral fault current", false, true},
    PanelFieldSpec{FaultM, "FaultM", Label, 8220, kResultTop, 1320, kRowHeight, "", "fault current with motors", false, true},
    PanelFieldSpec{Duty, "Duty", Label, 9600, kResultTop, 1800, kRowHeight, "", "interrupting duty", false, true},
    PanelFieldSpec{Drop, "Drop", Label, 11460, kResultTop, 2460, kRowHeight, "", "voltage drop", false, true},
    PanelFieldSpec{XfHead, "XfHead", Label, 240, kXfTop + 30, 3000, kLabelHeight, "Transformer: kVA, %Z, secondary V:", ""},
    PanelFieldSpec{XfRating, "XfRating", TextBox, 3300, kXfTop, 900, kRowHeight, "", "transformer rating in kVA", false, true, kNumberLength, Number, "xf_rating_kva", "Transformer kVA"},
    PanelFieldSpec{XfImpedance, "XfImpedance", TextBox, 4260, kXfTop, 660, kRowHeight, "", "transformer impedance in percent", false, true, kNumberLength, Number, "xf_impedance_percent", "Transformer impedance (%)"},
    PanelFieldSpec{XfSecondary, "XfSecondary", TextBox, 4980, kXfTop, 780, kRowHeight, "", "transformer secondary voltage in volts", false, true, kNumberLength, Number, "xf_secondary_voltage", "Transformer secondary (V)"},
    PanelFieldSpec{XfPhase, "XfPhase", ComboBox, 5820, kXfTop, 2400, kRowHeight, "3-phase", "transformer phase", false, false, 0, Choice, "xf_phase", "Transformer phase"},
    PanelFieldSpec{XfMotorLoad, "XfMotorLoad", TextBox, 8280, kXfTop, 720, kRowHeight, "0", "transformer motor load in percent of its full-load current", false, true, kNumberLength, Number, "xf_motor_load_percent", "Transformer motor load (%)"},
    PanelFieldSpec{XfXR, "XfXR", TextBox, 9060, kXfTop, 660, kRowHeight, "", "transformer X/R ratio", false, true, kNumberLength, Number, "xf_xr", "Transformer X/R"},
};
// clang-format on
}  // namespace panels_detail

using panels_detail::kPointFields;
using panels_detail::kWindowFields;

// The list of points as the window opens: its top and height in twips. A taller window gives
// the list the extra height; what lies below it (Add point, the diagram, the buttons) moves
// down by as much.
inline constexpr int kPointsListTop = panels_detail::kPointsTop;
inline constexpr int kPointsListHeight = panels_detail::kPointsHeight;
// A point's name is set in under its feeder's by this much a level, its box narrower by as
// much, down to the least width it keeps.
inline constexpr int kDepthIndent = 240;
inline constexpr int kNameLeastWidth = 960;

// The inputs of the window and of each point, in the order of their tables: the order of the
// sheet's storage, of a study and its file, of the CSV's columns. A box added to a table with
// its input kind and key is kept, saved, opened and exported with no other change.
namespace panels_detail {
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(PanelField::XfXR) + 1;
// The inputs of a table, worked out once: each field's slot (-1 for a control that is none),
// the table row of each slot, and how many there are.
template <std::size_t N>
struct InputIndex {
    std::array<int, kFieldCount> slotOf{};
    std::array<std::size_t, N> rowOf{};
    int count = 0;
};
template <std::size_t N>
constexpr InputIndex<N> IndexInputs(const std::array<PanelFieldSpec, N>& fields) {
    InputIndex<N> index;
    for (int& slot : index.slotOf) slot = -1;
    for (std::size_t row = 0; row < N; ++row) {
        if (fields[row].input == InputKind::None) continue;
        index.slotOf[static_cast<std::size_t>(fields[row].field)] = index.count;
        index.rowOf[static_cast<std::size_t>(index.count++)] = row;
    }
    return index;
}
inline constexpr auto kWindowInputs = IndexInputs(kWindowFields);
inline constexpr auto kPointInputs = IndexInputs(kPointFields);

// Every box is an input with a key, every input a box of its kind; no two share a key.
template <std::size_t N>
constexpr bool InputsDeclared(const std::array<PanelFieldSpec, N>& fields, bool columns) {
    for (std::size_t i = 0; i < N; ++i) {
        const PanelFieldSpec& spec = fields[i];
        const bool box = spec.kind == TextBox || spec.kind == ComboBox;
        const bool choice =
            spec.input == Choice || spec.input == FollowedChoice || spec.input == Feeder;
        if (box != (spec.input != InputKind::None)) return false;
        if (!box) continue;
        if (spec.key.empty() || (columns && spec.column.empty())) return false;
        if ((spec.kind == ComboBox) != choice) return false;
        if (spec.kind == TextBox && spec.maxLength <= 0) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (fields[j].input != InputKind::None && fields[j].key == spec.key) return false;
    }
    return true;
}
static_assert(InputsDeclared(kWindowFields, false), "a window box without its input");
static_assert(InputsDeclared(kPointFields, true), "a point's box without its input and column");
}  // namespace panels_detail

inline constexpr int kWindowInputCount = panels_detail::kWindowInputs.count;
inline constexpr int kPointInputCount = panels_detail::kPointInputs.count;

// The place of an input among the window's, or among a point's; -1 for a control that is none.
constexpr int WindowInputSlot(PanelField field) {
    return panels_detail::kWindowInputs.slotOf[static_cast<std::size_t>(field)];
}
constexpr int PointInputSlot(PanelField field) {
    return panels_detail::kPointInputs.slotOf[static_cast<std::size_t>(field)];
}
// The table row of the window's input in `slot`, or of a point's.
constexpr const PanelFieldSpec& WindowInputSpec(int slot) {
    return kWindowFields[panels_detail::kWindowInputs.rowOf[static_cast<std::size_t>(slot)]];
}
constexpr const PanelFieldSpec& PointInputSpec(int slot) {
    return kPointFields[panels_detail::kPointInputs.rowOf[static_cast<std::size_t>(slot)]];
}

inline constexpr std::string_view kPanelsCaption = "Fault Current at Panels";

// Every control of a window of `points` points, window-wide first, then the points row by
// row: the order of the tables, of `dump Panels` before sorting, and of Tab (labels take no
// focus).
std::vector<PanelCtl> PanelControls(int points);

// The row of the table that describes `c`; a point's field at its place in its row.
PanelFieldSpec PanelSpec(PanelCtl c);
// "Length3", "Source": the name after "Panels.".
std::string PanelName(PanelCtl c);
// "Panels.Length3" (or a bare name) back to its control, of any point number from 1 to
// kMostPoints.
std::optional<PanelCtl> FindPanelControl(std::string_view name);
// What a screen reader calls it: "Point 2 length in feet", "Copy record".
std::string PanelSpokenName(PanelCtl c);

// The button of the main window that opens this window. It sits below the formula frame, left
// of the short-circuit frame, in the part of the window only the transformer layout shows;
// its tab stop comes after every other control of the main window.
struct PanelsButtonSpec {
    std::string_view name = "PanelsButton";
    int left = 2100, top = 3420, width = 2535, height = 375;  // twips in the main window
    std::string_view caption = "Fault at Panels...";
    std::string_view shortcut = "Ctrl+Shift+F";
    std::string_view description =
        "Opens the window of the fault current at each panel (Ctrl+Shift+F)";
};
inline constexpr PanelsButtonSpec kPanelsButton{};

// Copies the main window's inputs and results as one line.
inline constexpr std::string_view kCopyResultsShortcut = "Ctrl+Shift+C";

}  // namespace tarvik
