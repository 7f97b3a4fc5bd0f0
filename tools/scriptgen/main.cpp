// tarvik-scriptgen: writes a random but valid scenario script for a seed, ending in a dump.
// Played on both backends, the outputs must be identical. With --study, the script makes a
// random study in the panels window and saves it to FILE (see study_script.h).
//
//   tarvik-scriptgen SEED [EVENTS]
//   tarvik-scriptgen --study SEED FILE

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "tools/scriptgen/study_script.h"

namespace {

// One name is drawn for each event, even where the command names no box, so changing the length of
// this list changes the scripts that seeds give.
constexpr std::array<std::string_view, 6> kBoxes{"V", "V2", "A", "W", "Factor", "Imped"};
constexpr std::array<std::string_view, 6> kSpins{"VS", "V2S", "AS", "PS", "PFS", "ImpSpin"};
constexpr std::array<std::string_view, 12> kClickable{
    "Trbutton",       "Command1",     "CommandSC",         "SPh", "TPh", "Command3D2",
    "About.Command3", "About.Label1", "About.Lbl_Brannoc", "V",   "W",   "Factor"};
constexpr std::array<std::string_view, 9> kMouseTargets{"Tarvik",    "Frame3D6", "ImpedFrame",
                                                        "SSFrame2",  "Frame3D8", "Command1",
                                                        "CommandSC", "Frame3D1", "Label5"};
// Texts a user might paste, the awkward ones included.
constexpr std::array<std::string_view, 22> kPastes{"",
                                                   "0",
                                                   ".",
                                                   "1",
                                                   "120",
                                                   "480",
                                                   "13,800",
                                                   "0.85",
                                                   ".5",
                                                   "1E-07",
                                                   "9E307",
                                                   "1E999",
                                                   " 230 ",
                                                   "2\\t30",
                                                   "5\\n6",
                                                   "abc",
                                                   "-0.05",
                                                   "999999999999",
                                                   "1000000000000",
                                                   "0.001",
                                                   "\xC3\xA9t\xC3\xA9",
                                                   "99999999999999999999"};
// Characters a user might type: digits, the point, backspace, and some the filter refuses.
constexpr std::string_view kKeys = "0123456789..\b\ba,- \r";

// Every random choice draws from the one engine, so a script depends on the seed and the event
// count alone. Adding or removing a draw shifts all draws after it, and a known seed then yields
// another script.
class Generator {
  public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    // `events` counts events, not lines: a selection takes two lines. Zero or a negative count
    // leaves just the header and the dump.
    std::string script(int events) {
        std::string out = "# generated\n";
        for (int i = 0; i < events; ++i) out += event();
        out += "dump\n";
        return out;
    }

  private:
    // Gives 0 to n - 1; n must not be 0. The C++ standard fixes the engine's sequence but not the
    // algorithm of its distributions, so a plain remainder keeps the number independent of the
    // library.
    std::uint32_t below(std::uint32_t n) { return rng_() % n; }
    template <typename T, std::size_t N>
    std::string_view pick(const std::array<T, N>& a) {
        return a[below(N)];
    }

    std::string typed() {
        std::string text;
        const std::uint32_t n = 1 + below(5);
        for (std::uint32_t i = 0; i < n; ++i) {
            // The point and the backspace stand twice among the 19 characters, so each comes up 2
            // times in 19, a given digit once.
            const char c = kKeys[below(kKeys.size())];
            // A raw control character would land inside the quoted text, so these two become
            // escapes. kKeys holds no quote or backslash, so nothing else needs one.
            text += c == '\b' ? "\\b" : c == '\r' ? "\\r" : std::string(1, c);
        }
        return text;
    }

    std::string event() {
        const std::string box(pick(kBoxes));
        // Labels that share a branch set the weights: of 14 outcomes, typing and spinning take 2
        // each, and ticks take 11 to 13, which makes 3.
        switch (below(14)) {
            case 0:
                return "focus " + box + "\n";
            case 1:
            case 2:
                return "type " + box + " \"" + typed() + "\"\n";
            case 3:
                return "paste " + box + " \"" + std::string(pick(kPastes)) + "\"\n";
            case 4:
                // Factor can be disabled, and a selection needs the focus.
                if (box == "Factor") return "focus Imped\n";
                // Start and length run from 0 to 3 and may pass the end of the text; the in-memory
                // window clamps them.
                return "focus " + box + "\nselect " + box + " " + std::to_string(below(4)) + " " +
                       std::to_string(below(4)) + "\n";
            case 5:
                return "key " + box + (below(2) ? " up\n" : " down\n");
            case 6:
            case 7:
                return "spin " + std::string(pick(kSpins)) + (below(2) ? " up\n" : " down\n");
            case 8:
                return "click " + std::string(pick(kClickable)) + "\n";
            case 9:
                // A quarter of this 1 in 14 opens About: 1 event in 56, about one in a default
                // script of 60.
                return below(4) == 0 ? "click About\n"
                                     : "mouse " + std::string(pick(kMouseTargets)) + "\n";
            case 10:
                return "show " + box + ".text\n";
            default:
                return "tick " + std::to_string(1 + below(3)) + "\n";
        }
    }

    std::mt19937 rng_;
};

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 0;
    int events = 60;
    if (argc == 4 && std::string_view(argv[1]) == "--study") {
        const std::string_view s = argv[2];
        if (std::from_chars(s.data(), s.data() + s.size(), seed).ec != std::errc()) return 2;
        const std::string text = tarvik::StudyScript(seed, argv[3]);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fputs("usage: tarvik-scriptgen SEED [EVENTS] | --study SEED FILE\n", stderr);
        return 2;
    }
    const std::string_view s = argv[1];
    if (std::from_chars(s.data(), s.data() + s.size(), seed).ec != std::errc()) return 2;
    if (argc == 3) {
        const std::string_view e = argv[2];
        if (std::from_chars(e.data(), e.data() + e.size(), events).ec != std::errc()) return 2;
    }
    const std::string text = Generator(seed).script(events);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
