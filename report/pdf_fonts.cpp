// The standard fonts' metrics and WinAnsiEncoding: what a text becomes in the file and how
// wide it is set.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/pdf_writer.h"
#include "report/utf8_reading.h"

namespace tarvik {

namespace {

// Advance widths in 1/1000 of the font size of WinAnsi codes 32 to 255, from Adobe's AFM files
// of Helvetica and Helvetica-Bold (Core 14 metrics, version 003.001). The codes WinAnsi leaves
// unused (127, 129, 141, 143, 144, 157) are shown as a bullet and take its width. Courier sets
// every character 600 wide.
constexpr int kFirstCode = 32;
// clang-format off
constexpr std::array<std::uint16_t, 224> kHelveticaWidths{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // 32
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 48
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // 64
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // 80
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // 96
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 350,  // 112
    556, 350, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350,  // 128
    350, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 350, 500, 667,  // 144
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,  // 160
    400, 584, 333, 333, 333, 578, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,  // 176
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  // 192
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,  // 208
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,  // 224
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,  // 240
};
constexpr std::array<std::uint16_t, 224> kHelveticaBoldWidths{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,  // 32
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,  // 48
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,  // 64
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,  // 80
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,  // 96
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 350,  // 112
    556, 350, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350,  // 128
    350, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 350, 500, 667,  // 144
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,  // 160
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,  // 176
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  // 192
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,  // 208
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,  // 224
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,  // 240
};
// clang-format on
constexpr int kCourierWidth = 600;
static_assert(kHelveticaWidths['0' - kFirstCode] == 556 &&
              kHelveticaWidths['i' - kFirstCode] == 222);
static_assert(kHelveticaBoldWidths['m' - kFirstCode] == 889);

// The characters WinAnsi places at 128 to 159, where Latin-1 has control codes.
struct AnsiCode {
    char32_t ch;
    unsigned char code;
};
constexpr std::array kAnsiHighCodes{
    AnsiCode{U'\u20AC', 0x80}, AnsiCode{U'\u201A', 0x82}, AnsiCode{U'\u0192', 0x83},
    AnsiCode{U'\u201E', 0x84}, AnsiCode{U'\u2026', 0x85}, AnsiCode{U'\u2020', 0x86},
    AnsiCode{U'\u2021', 0x87}, AnsiCode{U'\u02C6', 0x88}, AnsiCode{U'\u2030', 0x89},
    AnsiCode{U'\u0160', 0x8A}, AnsiCode{U'\u2039', 0x8B}, AnsiCode{U'\u0152', 0x8C},
    AnsiCode{U'\u017D', 0x8E}, AnsiCode{U'\u2018', 0x91}, AnsiCode{U'\u2019', 0x92},
    AnsiCode{U'\u201C', 0x93}, AnsiCode{U'\u201D', 0x94}, AnsiCode{U'\u2022', 0x95},
    AnsiCode{U'\u2013', 0x96}, AnsiCode{U'\u2014', 0x97}, AnsiCode{U'\u02DC', 0x98},
    AnsiCode{U'\u2122', 0x99}, AnsiCode{U'\u0161', 0x9A}, AnsiCode{U'\u203A', 0x9B},
    AnsiCode{U'\u0153', 0x9C}, AnsiCode{U'\u017E', 0x9E}, AnsiCode{U'\u0178', 0x9F},
};

// Characters of the trade's texts that WinAnsi lacks, spelt in ASCII.
struct Spelling {
    char32_t ch;
    std::string_view ascii;
};
constexpr std::array kSpellings{
    Spelling{U'\u2212', "-"},     Spelling{U'\u2010', "-"},    Spelling{U'\u2011', "-"},
    Spelling{U'\u2012', "-"},     Spelling{U'\u2264', "<="},   Spelling{U'\u2265', ">="},
    Spelling{U'\u2260', "!="},    Spelling{U'\u2248', "~"},    Spelling{U'\u03A9', "ohm"},
    Spelling{U'\u2126', "ohm"},   Spelling{U'\u03C6', "phi"},  Spelling{U'\u03A6', "Phi"},
    Spelling{U'\u0394', "delta"}, Spelling{U'\u221A', "sqrt"}, Spelling{U'\u221E', "infinity"},
    Spelling{U'\u2192', "->"},    Spelling{U'\u2190', "<-"},   Spelling{U'\u2032', "'"},
    Spelling{U'\u2033', "\""},    Spelling{U'\u22C5', "\xB7"}, Spelling{U'\u2219', "\xB7"},
    Spelling{U'\u2002', " "},     Spelling{U'\u2003', " "},    Spelling{U'\u2007', " "},
    Spelling{U'\u2009', " "},     Spelling{U'\u200A', " "},    Spelling{U'\u202F', " "},
};

constexpr std::string_view kUnknown = "?";

void AppendAnsi(std::string& out, char32_t ch) {
    if (ch == U'\t' || ch == U'\n' || ch == U'\r') {
        out += ' ';
        return;
    }
    if ((ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF)) {
        out += static_cast<char>(ch);
        return;
    }
    for (const AnsiCode& a : kAnsiHighCodes)
        if (a.ch == ch) {
            out += static_cast<char>(a.code);
            return;
        }
    for (const Spelling& s : kSpellings)
        if (s.ch == ch) {
            out += s.ascii;
            return;
        }
    out += kUnknown;
}

// The width in 1/1000 of the size of text already in WinAnsi.
int AnsiWidth(std::string_view ansi, PdfFont font) {
    int total = 0;
    for (const char c : ansi) {
        const int code = static_cast<unsigned char>(c);
        if (code < kFirstCode) continue;
        const auto i = static_cast<std::size_t>(code - kFirstCode);
        total += font == PdfFont::Courier         ? kCourierWidth
                 : font == PdfFont::HelveticaBold ? kHelveticaBoldWidths[i]
                                                  : kHelveticaWidths[i];
    }
    return total;
}

// Where each character of a UTF-8 text starts, and its end.
std::vector<std::size_t> CharStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        NextUtf8Char(text, at);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string ToWinAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) AppendAnsi(out, NextUtf8Char(utf8, at));
    return out;
}

double TextWidth(std::string_view utf8, PdfFont font, double size) {
    return AnsiWidth(ToWinAnsi(utf8), font) * size / 1000;
}

std::vector<std::string> WrapToWidth(std::string_view utf8, PdfFont font, double size,
                                     double width) {
    std::vector<std::string> lines;
    std::string line;
    const auto fits = [&](std::string_view s) { return TextWidth(s, font, size) <= width; };
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t blank = utf8.find(' ', at);
        const std::string_view word =
            utf8.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
        at = blank == std::string_view::npos ? utf8.size() : blank + 1;
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the line alone is cut where it no longer fits.
        std::string_view rest = word;
        while (!fits(rest)) {
            const std::vector<std::size_t> starts = CharStarts(rest);
            std::size_t n = 1;
            while (n + 1 < starts.size() && fits(rest.substr(0, starts[n + 1]))) ++n;
            lines.emplace_back(rest.substr(0, starts[n]));
            rest.remove_prefix(starts[n]);
        }
        line = std::string(rest);
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace tarvik
