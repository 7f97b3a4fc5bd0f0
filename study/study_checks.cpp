#include "study/study_checks.h"

#include <array>

#include "core/formulas.h"
#include "core/number_reading.h"
#include "core/text_trim.h"
#include "core/utf8.h"
#include "logic/panels_sheet.h"

namespace tarvik {

namespace {

// What each main field takes. Its value stays below `most` (or at most `most`) because the
// field's own check corrects anything beyond; its text is at most `longest` characters: Imped's
// box takes 4; the voltages take 20 typed, and a tick writes a figure in up to 22 (a double in
// 15 digits with its exponent: "9.99988867182683E-321"). The power's field holds whatever
// figure a tick writes past its check, grouped in full ("100,000,000,000,000,000"): its text
// is bounded only by the longest double written so (309 digits and their commas).
struct MainRule {
    MainField field;
    std::size_t longest;
    double most;
    bool mostAllowed;
};
// "-1.79769313486232E+308": the longest figure a voltage field is written.
constexpr std::size_t kLongestWritten = 22;
constexpr std::size_t kLongestPower = 512;
constexpr std::array kMainRules{
    MainRule{MainField::PrimaryVolts, kLongestWritten, kVoltageLimit, false},
    MainRule{MainField::SecondaryVolts, kLongestWritten, kSecVoltageLimit, false},
    // The power's field holds more than its limit: a step from the limit goes past it, and
    // the field's own check reads a grouped figure's leading group. What it can show is
    // bounded by its characters alone.
    MainRule{MainField::Rating, kLongestPower, kLargestNumber, true},
    MainRule{MainField::Impedance, 4, kLargestNumber, true},
};
constexpr bool InFieldOrder() {
    for (std::size_t i = 0; i < kMainRules.size(); ++i)
        if (static_cast<std::size_t>(kMainRules[i].field) != i) return false;
    return true;
}
static_assert(InFieldOrder(), "kMainRules is looked up by MainField");

constexpr std::size_t kLongestQuote = 24;

// The length in bytes of the UTF-8 sequence at the start of `s`, 0 when it is not one.
std::size_t SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t least = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, cp = lead & 0x1FU;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, cp = lead & 0x0FU;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, cp = lead & 0x07U;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3FU);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F").
bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

// Calls `visit(sequence)` for each UTF-8 sequence of `text`, and with an empty view for each
// byte that starts none.
template <class Visit>
void EachCharacter(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t n = SequenceLength(text);
        visit(text.substr(0, n));
        text.remove_prefix(n == 0 ? 1 : n);
    }
}

// A combo box as a problem names it: its key in the file, in words ("interrupting rating").
std::string ComboWords(PanelField combo) {
    std::string words(PanelSpec({combo, 0}).key);
    for (char& c : words)
        if (c == '_') c = ' ';
    return words;
}

// What the box takes, in characters; a point's boxes all take the same.
int BoxLength(PanelField box) {
    return PanelSpec({box, 0}).maxLength;
}
}  // namespace

bool IsUtf8(std::string_view text) {
    bool valid = true;
    EachCharacter(text, [&](std::string_view c) { valid = valid && !c.empty(); });
    return valid;
}

std::string QuotedForProblem(std::string_view text) {
    std::string out = "\"";
    std::size_t count = 0;
    bool cut = false;
    EachCharacter(text, [&](std::string_view c) {
        if (count == kLongestQuote) {
            cut = true;
            return;
        }
        ++count;
        out += c.empty() || IsControl(c) ? std::string_view("?") : c;
    });
    return out + (cut ? "...\"" : "\"");
}

Result<void> CheckMainText(MainField field, std::string_view text) {
    if (text.empty()) return Done();
    const MainRule& rule = kMainRules[static_cast<std::size_t>(field)];
    const std::string outOfRange = "out of range (" + QuotedForProblem(text) + ")";
    if (TextLength(text) > rule.longest) return Problem{outOfRange};
    if (!IsUtf8(text)) return Problem{"not UTF-8 text"};
    if (!IsNumericText(text)) {
        // A figure with a minus sign is a number the field does not take, not words.
        const std::string_view figure = TrimmedOf(text);
        const bool negative = figure.starts_with('-') && IsNumericText(figure.substr(1));
        return Problem{(negative ? "negative (" : "not a number (") + QuotedForProblem(text) + ")"};
    }
    const double value = TextToNumber(text).value_or(0);
    if (rule.mostAllowed ? value > rule.most : value >= rule.most) return Problem{outOfRange};
    return Done();
}

Result<void> CheckLine(std::string_view text, std::size_t longest) {
    if (!IsUtf8(text)) return Problem{"not UTF-8 text"};
    bool control = false;
    EachCharacter(text, [&](std::string_view c) { control = control || IsControl(c); });
    if (control) return Problem{"holds a control character"};
    if (TextLength(text) > longest)
        return Problem{"longer than " + std::to_string(longest) + " characters"};
    return Done();
}

Result<void> CheckPanelText(PanelField box, std::string_view text) {
    if (!IsUtf8(text)) return Problem{"not UTF-8 text"};
    const auto longest = static_cast<std::size_t>(BoxLength(box));
    if (TextLength(text) > longest)
        return Problem{"longer than " + std::to_string(longest) + " characters"};
    return Done();
}

Result<void> CheckItem(PanelField combo, std::string_view item) {
    if (PanelsSheet::FindItem(combo, item)) return Done();
    return Problem{"unknown " + ComboWords(combo) + " " + QuotedForProblem(item)};
}

std::string KeptPanelText(PanelField box, std::string_view text) {
    std::string out;
    EachCharacter(text, [&](std::string_view c) { out += c; });
    return out.substr(0, Utf8Offset(out, BoxLength(box)));
}

}  // namespace tarvik
