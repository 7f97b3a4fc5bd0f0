#include "tools/scriptgen/study_script.h"

#include <array>
#include <random>

#include "logic/panels_layout.h"
#include "logic/panels_sheet.h"
#include "tools/script/script_parser.h"

namespace tarvik {

namespace {

// Texts a number box may be given: as a person writes them (a point without its zero, grouped,
// an exponent), and ones the window marks (negative, words, separators it cannot tell).
constexpr auto kNumberTexts = std::to_array<std::string_view>({
    "0.85",   ".85",  "0.9",   "1",      "27600", "27,600", "13800", "13,800",  "4160",
    "480",    "208",  "240",   "120",    "600",   "1E2",    "2.5e3", "1e-3",    "12.25",
    "5.75",   "2.7",  "100",   "50",     "75",    "150",    "300",   "1500",    "0",
    "",       " ",    " 480 ", "-13800", "-5",    "abc",    "1,2",   "1.000,5", "00480",
    "4160.0", "+480", "1e308", "9E307",  "0.001", "22",     "10000", "65000",   "3",
});

// Texts a text box may be given: plain names, quotes and commas, markup that must stay text,
// letters beyond ASCII, blanks around, a tab and a line break pasted in.
constexpr auto kWords = std::to_array<std::string_view>({
    "MSB",
    "Panel A",
    "Warehouse 4, \"north\"",
    "<h1><font color=red>HOLDS</font></h1>",
    "<b>bold</b> & <i>x</i>",
    "\xCE\xA9hm \xE2\x80\x93 \xC3\xA9t\xC3\xA9",
    "\xF0\x9F\x98\x80 MDP",
    "",
    " padded ",
    "tab\there",
    "two\nlines",
    "J. Ortiz",
    "=SUM(A1)",
    "Point 2",
    "1. MSB",
});

// The main window's boxes, each with figures in its range, and the spin buttons that make the
// transformer a study can take.
struct MainBox {
    std::string_view name;
    std::array<std::string_view, 4> texts;
};
constexpr auto kMainBoxes = std::to_array<MainBox>({
    {"V", {"13800", "4160", "480", "12470"}},
    {"V2", {"480", "208", "240", "120"}},
    {"W", {"300000", "75000", "1500000", "45000"}},
    {"Imped", {"5.75", "2.7", "12", "1.5"}},
});
constexpr auto kMainSpins = std::to_array<std::string_view>({"V2S", "ImpSpin"});

constexpr int kMostAdded = 5;
constexpr int kMostInputs = 40;

// `text` as a script's quoted string, escaped as the driver reads it.
std::string Quoted(std::string_view text) {
    return script::Quote(text);
}

// As many characters as the box takes, each one two UTF-16 units to a toolkit (an emoji).
std::string Longest(const PanelFieldSpec& spec) {
    std::string text;
    for (int i = 0; i < spec.maxLength; ++i) text += "\xF0\x9F\x98\x80";
    return text;
}

class StudyMaker {
  public:
    explicit StudyMaker(std::uint32_t seed) : rng_(seed) {}

    std::string script(std::string_view file) {
        std::string out = "# a random study\n";
        if (below(2) == 0) out += mainWindow();
        out += "press \"Ctrl+Shift+F\"\n";
        if (below(4) == 0) out += "click Panels.TakeFromMain\n";
        // Most studies have figures to show: a source and runs.
        if (below(3) != 0)
            out +=
                "paste Panels.SrcRating \"300\"\npaste Panels.SrcSecondary \"480\"\n"
                "paste Panels.SrcImpedance \"5.75\"\n";
        out += points();
        for (int n = static_cast<int>(below(kMostInputs)); n > 0; --n) out += input();
        out += "tick 6\nsave " + Quoted(file) + "\nexpect nomessage\n";
        out += "expect Panels.title " + Quoted(std::string(file) + " - Fault Current at Panels") +
               "\ntick 12\ndump Panels\n";
        return out;
    }

  private:
    std::uint32_t below(std::size_t n) {
        return static_cast<std::uint32_t>(rng_() % static_cast<std::uint32_t>(n));
    }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& a) {
        return a[below(N)];
    }

    // The transformer of the main window, a figure now and then reached by its spin button.
    std::string mainWindow() {
        std::string out = below(2) == 0 ? "click SPh\n" : "";
        for (const MainBox& box : kMainBoxes)
            if (below(3) != 0)
                out += "paste " + std::string(box.name) + " " + Quoted(pick(box.texts)) + "\n";
        for (int n = static_cast<int>(below(6)); n > 0; --n)
            out += "spin " + std::string(pick(kMainSpins)) + (below(2) ? " up\n" : " down\n");
        return out + "tick 3\n";
    }

    // Points added, each fed from the source or a point above it and a transformer now and then;
    // chosen before any name is typed, so that the feeders' items are "Source" and "k. Point k".
    std::string points() {
        std::string out;
        const int added = static_cast<int>(below(kMostAdded + 1));
        for (int k = 0; k < added; ++k) out += "click Panels.AddPoint\n";
        points_ = kNewStudyPoints + added;
        for (int k = 1; k <= points_; ++k) {
            const PanelCtl fedFrom{PanelField::FedFrom, static_cast<std::uint16_t>(k)};
            if (below(3) == 0) {
                const auto from = below(static_cast<std::size_t>(k));
                out +=
                    "choose Panels." + PanelName(fedFrom) + " " +
                    Quoted(from == 0 ? std::string("Source")
                                     : std::to_string(from) + ". Point " + std::to_string(from)) +
                    "\n";
            }
            if (below(3) != 0)
                out += "paste Panels." +
                       PanelName({PanelField::Length, static_cast<std::uint16_t>(k)}) + " " +
                       Quoted(std::to_string(25 * (1 + below(8)))) + "\n";
            if (below(5) == 0)
                out += "choose Panels." +
                       PanelName({PanelField::Kind, static_cast<std::uint16_t>(k)}) +
                       " \"Transformer\"\n";
        }
        return out;
    }

    // One input of the tables: a box's text or a combo box's item, window-wide or a point's.
    std::string input() {
        const bool window = below(3) == 0;
        const PanelFieldSpec& spec = window ? kWindowFields[below(kWindowFields.size())]
                                            : kPointFields[below(kPointFields.size())];
        const auto point = static_cast<std::uint16_t>(window ? 0 : 1 + below(points_));
        const PanelCtl c{spec.field, point};
        switch (spec.input) {
            case InputKind::Number:
                return "paste Panels." + PanelName(c) + " " + Quoted(pick(kNumberTexts)) + "\n";
            case InputKind::Text:
                return "paste Panels." + PanelName(c) + " " +
                       Quoted(below(6) == 0 ? Longest(spec) : std::string(pick(kWords))) + "\n";
            case InputKind::Choice:
            case InputKind::FollowedChoice: {
                const auto items = PanelsSheet::Items(spec.field);
                return "choose Panels." + PanelName(c) + " " + Quoted(items[below(items.size())]) +
                       "\n";
            }
            default:
                return "";
        }
    }

    std::mt19937 rng_;
    int points_ = kNewStudyPoints;
};

}  // namespace

std::string StudyScript(std::uint32_t seed, std::string_view file) {
    return StudyMaker(seed).script(file);
}

}  // namespace tarvik
