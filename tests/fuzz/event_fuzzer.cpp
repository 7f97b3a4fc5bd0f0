// Plays a fuzzer input as a run of user events on a fresh in-memory window and stops the run
// at the first event after which the window is in a state no user may ever see: a number
// field or result label that shows inf or nan, a state member that is not finite, a negative
// figure (no input can be a negative number, so none may come out), or both recalculation
// timers running at once. Crashes, sanitizer reports and hangs are caught by
// libFuzzer itself.
//
// On a failed check the input is played a second time with a trace, which is printed as a
// scenario script (with the message boxes as `expect message` lines) ready to be replayed
// with tarvik-script.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc_state.h"
#include "core/utf8.h"
#include "logic/layout.h"
#include "logic/panels_sheet.h"
#include "tools/script/properties.h"
#include "tools/script/script_parser.h"
#include "ui/panels_state.h"
#include "ui/script_session.h"

namespace tarvik {
namespace {

// A long input is cut here so that one run stays well inside the fuzzer's time limit.
constexpr int kMaxEvents = 400;
constexpr int kMaxTicksPerEvent = 8;
constexpr int kMaxRepeats = 256;
constexpr int kMaxRawPaste = 48;

constexpr std::array kTextBoxes{Ctl::V, Ctl::V2, Ctl::A, Ctl::W, Ctl::Factor, Ctl::Imped};

// The labels that show a computed number. Hint texts and captions with words are left out:
// they hold words such as "infinite".
constexpr std::array kNumberLabels{Ctl::A1, Ctl::A2, Ctl::A2M, Ctl::Fault, Ctl::Label6};

// Everything the user can click but the Exit button, which ends the run; About's controls do
// something only while About is open.
// clang-format off
constexpr auto kClickable = std::to_array<Ctl>({
    Ctl::Trbutton, Ctl::Command1, Ctl::CommandSC, Ctl::SPh, Ctl::TPh, Ctl::Command3D2,
    Ctl::AboutCommand3, Ctl::AboutLabel1, Ctl::AboutPicture, Ctl::AboutTitle,
    Ctl::AboutVersion, Ctl::AboutMaker, Ctl::AboutCopyright, Ctl::V, Ctl::V2, Ctl::A,
    Ctl::W, Ctl::Factor, Ctl::Imped, Ctl::Wzor, Ctl::A1, Ctl::Fault, Ctl::Label5,
    Ctl::Frame3D1, Ctl::Command3D1});
// clang-format on

constexpr std::array kSpinButtons{Ctl::VS, Ctl::V2S, Ctl::AS, Ctl::PS, Ctl::PFS, Ctl::ImpSpin};

// Characters a user may type. Most are refused by the key filter; the letters of "inf" and
// "nan" are here so that a filter letting letters through shows up as a failed check.
constexpr auto kTypedChars = std::to_array<char32_t>(
    {U'0', U'1', U'2', U'3',  U'4',  U'5',  U'6',  U'7',      U'8',     U'9',
     U'.', U'.', U',', U'-',  U'+',  U' ',  U'E',  U'e',      U'x',     U'a',
     U'f', U'i', U'n', U'\r', U'\b', U'\b', U'\b', U'\u00e9', U'\u20ac'});

// Texts a user may paste. None holds the letters of "inf" or "nan": a box shows what was
// pasted into it, so such a paste would only find itself.
// clang-format off
constexpr auto kPasteTexts = std::to_array<std::string_view>({
    "", "0", "1", "9", ".", "..", "1..2", "-", "-5", "0.0", "0.001", "0.005", "1E308",
    "9E307", "1E-320", "4.9E-324", "-1E308", "1e308", "1E309", "1.7976931348623157E308",
    "1E+15", "1E-05", "2.5E-3", "E5", "5E", "1E", "999,999,999,999", "999999999999",
    "1000000000000", "100000000", "1000000", "999999", "610000", "32768", "2147483648",
    "99999999999999999999", " ", "\t", "\n", " 12 ", "1\n2", "1\t2", "1,", ",1", "1,2,3",
    "\u00e912", "\uff11\uff12", "12\u20ac", "0.01", "1E12", "-0", "1E-4", "999999.5",
    "0.99999999999999999", "-1E-320"});
// clang-format on

// The boxes and combo boxes of the panels window a user fills in, window-wide and a point's:
// every one of the layout's tables of that kind.
template <PanelKind Of>
constexpr std::size_t CountOf() {
    std::size_t n = 0;
    for (const PanelFieldSpec& spec : kWindowFields) n += spec.kind == Of ? 1 : 0;
    for (const PanelFieldSpec& spec : kPointFields) n += spec.kind == Of ? 1 : 0;
    return n;
}
template <PanelKind Of>
constexpr std::array<PanelField, CountOf<Of>()> FieldsOf() {
    std::array<PanelField, CountOf<Of>()> fields{};
    std::size_t n = 0;
    for (const PanelFieldSpec& spec : kWindowFields)
        if (spec.kind == Of) fields[n++] = spec.field;
    for (const PanelFieldSpec& spec : kPointFields)
        if (spec.kind == Of) fields[n++] = spec.field;
    return fields;
}
constexpr auto kPanelBoxes = FieldsOf<PanelKind::TextBox>();
constexpr auto kPanelCombos = FieldsOf<PanelKind::ComboBox>();
constexpr auto kPanelButtons = std::to_array<PanelField>(
    {PanelField::Copy, PanelField::Print, PanelField::Close, PanelField::TakeFromMain,
     PanelField::AddPoint, PanelField::Remove, PanelField::MoveUp, PanelField::MoveDown});

// A control of the panels window: the field, at one of the study's points unless window-wide.
PanelCtl PanelOf(PanelField field, std::uint8_t byte, int points) {
    const bool perPoint = field >= PanelField::Name;
    return {field, static_cast<std::uint16_t>(perPoint ? 1 + byte % std::max(points, 1) : 0)};
}

// A direction from one byte, and its word in a script.
StepDirection DirectionOf(std::uint8_t byte) {
    return (byte & 1) != 0 ? StepDirection::Up : StepDirection::Down;
}
std::string_view DirectionWord(StepDirection d) {
    return d == StepDirection::Up ? "up" : "down";
}

bool ShowsInfOrNan(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

std::optional<std::string> CheckNumber(std::string_view name, double value, std::string text) {
    if (!std::isfinite(value)) return "state." + std::string(name) + " is not finite";
    if (std::signbit(value)) return "state." + std::string(name) + " is negative: " + text;
    if (ShowsInfOrNan(text)) return "state." + std::string(name) + " reads \"" + text + "\"";
    return std::nullopt;
}

// The first broken rule after an event, if any.
std::optional<std::string> Check(const ScriptableWindow& w) {
    for (Ctl box : kTextBoxes)
        if (ShowsInfOrNan(w.textOf(box)))
            return QualifiedName(box) + ".text is " + script::Quote(w.textOf(box));
    for (Ctl label : kNumberLabels)
        if (ShowsInfOrNan(w.captionOf(label)) || w.captionOf(label).starts_with('-'))
            return QualifiedName(label) + ".caption is " + script::Quote(w.captionOf(label));
    const CalcState& s = w.state();
    for (const script::StateMember& m : script::kStateMembers) {
        const CalcValue v = m.value(s);
        if (auto bad = CheckNumber(m.name, v.number(), v.textForm())) return bad;
    }
    if (w.enabledOf(Ctl::Timer1) && w.enabledOf(Ctl::Timer2))
        return std::string("Timer1 and Timer2 are both enabled");
    // The panels window: its lines and results never show inf, nan or a negative figure.
    for (const PanelCtl c : PanelControls(w.panelsPoints())) {
        if (PanelSpec(c).kind != PanelKind::Label) continue;
        const std::string shown = w.panelsTextOf(c);
        if (ShowsInfOrNan(shown) || (c.point > 0 && shown.starts_with('-')))
            return "Panels." + PanelName(c) + ".caption is " + script::Quote(shown);
    }
    return std::nullopt;
}

class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
    bool empty() const { return pos_ >= data_.size(); }
    std::uint8_t next() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& table) {
        return table[next() % N];
    }

  private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// One pasted character made from a raw byte: ASCII as it stands (other control characters
// than tab, line feed and carriage return become blanks, the letters of "inf" and "nan"
// become the exponent marker), other bytes become characters of two, three and four UTF-8
// bytes (Latin-1, full-width digits, emoji).
std::string RawPasteChar(std::uint8_t b) {
    if (b >= 0x80) {
        if (b < 0xE0) return Utf8Encode(b);
        if (b < 0xF8) return Utf8Encode(0xFF10 + (b & 0x0F));
        return Utf8Encode(0x1F600 + (b & 0x07));
    }
    char c = static_cast<char>(b);
    if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || b == 0x7F) c = ' ';
    switch (c | 0x20) {
        case 'a':
        case 'f':
        case 'i':
        case 'n':
            c = 'E';
            break;
        default:
            break;
    }
    return std::string(1, c);
}

std::string PasteText(Bytes& in) {
    switch (in.next() % 4) {
        case 0:
            return std::string(in.pick(kPasteTexts));
        case 1: {
            std::string text(in.pick(kPasteTexts));
            return text.append(in.pick(kPasteTexts));
        }
        case 2: {
            std::string text;
            for (int n = in.next() % kMaxRawPaste; n > 0; --n) text += RawPasteChar(in.next());
            return text;
        }
        default: {
            const std::string_view piece = in.pick(kPasteTexts);
            std::string text;
            for (int n = 1 + in.next() % kMaxRepeats; n > 0; --n) text.append(piece);
            return text;
        }
    }
}

// The file the study is saved to and opened from: one per process, in memory where the system
// has a folder for that, so that the fuzzer does not wait for a disk. Removed when the process
// ends, as each of the fork mode's many processes does.
class ScratchFolder {
  public:
    ScratchFolder() {
        folder_ = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        folder_ += "/tarvik-fuzz-XXXXXX";
        if (mkdtemp(folder_.data()) == nullptr) std::abort();
        study_ = folder_ + "/study.tarvik";
    }
    ~ScratchFolder() {
        std::remove(study_.c_str());
        rmdir(folder_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& study() const { return study_; }

  private:
    std::string folder_;
    std::string study_;
};

const std::string& ScratchStudy() {
    static const ScratchFolder folder;
    return folder.study();
}

// The lines of `dump Panels` that belong to the study: the title, the last sentence said and
// where the window stands tell the run.
std::vector<std::string> StudyLines(const ScriptableWindow& w) {
    std::vector<std::string> lines = script::DumpPanelsLines(w);
    std::erase_if(lines, [](const std::string& line) {
        for (const std::string_view run :
             {"Panels.title=", "Panels.spoken=", "Panels.left=", "Panels.top="})
            if (line.starts_with(run)) return true;
        return false;
    });
    return lines;
}

// The first line where two dumps differ, said as what `after` shows instead.
std::optional<std::string> FirstDifference(const std::vector<std::string>& before,
                                           const std::vector<std::string>& after,
                                           std::string_view shown) {
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            return std::string(shown) + " shows " + after[i] + " where it showed " + before[i];
    if (before.size() != after.size()) return std::string(shown) + " has another count of lines";
    return std::nullopt;
}

// Every study a user can make is one the program opens again, to the same panels window: the
// save gives no message, the opening neither (the study has no change to ask about), the title
// has no star, and every line of `dump Panels` is as it was; a fresh run opening the file
// shows the same, whatever study this run had before.
std::optional<std::string> SavedAndOpenedBack(ScriptableWindow& w, const std::string& path) {
    w.takeMessages();
    // The dump writes today's date of calculation as DATE: across midnight the same date reads
    // two ways, and the dumps are not compared.
    const std::string day = PanelsState::TodayIso();
    const auto sameDay = [&day] { return PanelsState::TodayIso() == day; };
    const std::vector<std::string> before = StudyLines(w);
    w.userSaveStudy(path);
    for (const ShownMessage& m : w.takeMessages()) return "the save said " + script::Quote(m.text);
    w.userOpenStudy(path);
    for (const ShownMessage& m : w.takeMessages())
        return "opening the study saved said " + script::Quote(m.text);
    if (w.panelsTitle().starts_with('*'))
        return "the study opened back is marked changed: " + script::Quote(w.panelsTitle());
    if (auto differs = FirstDifference(before, StudyLines(w), "the study opened back"))
        return sameDay() ? differs : std::nullopt;
    const auto fresh = MakeMemorySession(kDefaultScreen);
    fresh->window().userOpenStudy(path);
    for (const ShownMessage& m : fresh->window().takeMessages())
        return "a fresh run opening the study said " + script::Quote(m.text);
    const auto differs =
        FirstDifference(before, StudyLines(fresh->window()), "a fresh run opening the study");
    return sameDay() ? differs : std::nullopt;
}

// A scenario script of the events played, for a failed check. Consecutive typed characters
// of one box are gathered into one `type` line.
class Trace {
  public:
    void event(std::string line) {
        flushTyped();
        script_ += line + '\n';
    }
    void typed(Ctl box, char32_t ch) {
        if (typedBox_ != box) flushTyped();
        typedBox_ = box;
        typed_ += Utf8Encode(ch);
    }
    void messages(ScriptableWindow& w) {
        for (const ShownMessage& m : w.takeMessages()) {
            flushTyped();
            script_ += "expect message " + script::Quote(m.text) + " " + script::Quote(m.title) +
                       (m.icon == Icon::Warning    ? " warning\n"
                        : m.icon == Icon::Question ? " question\n"
                                                   : " information\n");
        }
    }
    std::string finish() {
        flushTyped();
        return script_;
    }

  private:
    void flushTyped() {
        if (typedBox_)
            script_ += "type " + QualifiedName(*typedBox_) + " " + script::Quote(typed_) + '\n';
        typedBox_.reset();
        typed_.clear();
    }
    std::string script_;
    std::optional<Ctl> typedBox_;
    std::string typed_;
};

// Plays `data` on a fresh window; returns the first broken rule. With a trace, every event
// played is written to it.
std::optional<std::string> Play(std::span<const std::uint8_t> data, Trace* trace) {
    const auto session = MakeMemorySession(kDefaultScreen);
    ScriptableWindow& w = session->window();
    auto log = [&](std::string line) {
        if (trace) trace->event(std::move(line));
    };
    // Messages are drained after every event so that a long run does not pile them up.
    auto settle = [&]() -> std::optional<std::string> {
        if (trace) {
            trace->messages(w);
        } else {
            w.takeMessages();
        }
        return Check(w);
    };
    if (auto bad = settle()) return "at start: " + *bad;

    Bytes in(data);
    for (int events = 0; events < kMaxEvents && !in.empty(); ++events) {
        switch (in.next() % 11) {
            case 0: {
                const Ctl c = in.pick(kTabOrder);
                w.userFocus(c);
                log("focus " + QualifiedName(c));
                break;
            }
            case 1: {
                const Ctl box = in.pick(kTextBoxes);
                const char32_t ch = in.pick(kTypedChars);
                w.userType(box, ch);
                if (trace) trace->typed(box, ch);
                break;
            }
            case 2: {
                const Ctl box = in.pick(kTextBoxes);
                const std::string text = PasteText(in);
                w.userPaste(box, text);
                log("paste " + QualifiedName(box) + " " + script::Quote(text));
                break;
            }
            case 3: {
                // A selection with the mouse needs the focus in the box.
                const int start = in.next() % 32;
                const int length = in.next() % 32;
                const auto focus = w.focusHolder();
                if (!focus || Spec(*focus).kind != Kind::TextBox) break;
                w.userSelect(*focus, start, length);
                log("select " + QualifiedName(*focus) + " " + std::to_string(start) + " " +
                    std::to_string(length));
                break;
            }
            case 4: {
                const Ctl box = in.pick(kTextBoxes);
                const StepDirection arrow = DirectionOf(in.next());
                w.userKeyDown(box, arrow);
                log("key " + QualifiedName(box) + " " + std::string(DirectionWord(arrow)));
                break;
            }
            case 5: {
                const Ctl c = in.pick(kClickable);
                if (c == Ctl::Command3D1) return std::nullopt;  // Exit ends the run
                w.userClick(c);
                log("click " + QualifiedName(c));
                break;
            }
            case 6:
                w.userClickAboutBackground();
                log("click About");
                break;
            case 7: {
                const Ctl spin = in.pick(kSpinButtons);
                const StepDirection half = DirectionOf(in.next());
                w.userSpin(spin, half);
                log("spin " + QualifiedName(spin) + " " + std::string(DirectionWord(half)));
                break;
            }
            case 8: {
                // Any control of the main window, or its background.
                const int pick = in.next() % (static_cast<int>(Ctl::Label5) + 2);
                const std::optional<Ctl> c = pick > static_cast<int>(Ctl::Label5)
                                                 ? std::nullopt
                                                 : std::optional(static_cast<Ctl>(pick));
                w.userMouse(c);
                log("mouse " + (c ? QualifiedName(*c) : std::string("Tarvik")));
                break;
            }
            case 9: {
                // The panels window: opened, filled in, copied, closed, its study saved and
                // opened back.
                switch (in.next() % 6) {
                    case 0:
                        w.userShortcut(MainShortcut::OpenPanels);
                        log("press \"Ctrl+Shift+F\"");
                        break;
                    case 1: {
                        const PanelCtl box =
                            PanelOf(in.pick(kPanelBoxes), in.next(), w.panelsPoints());
                        const std::string text = PasteText(in);
                        w.userPanelsPaste(box, text);
                        log("paste Panels." + PanelName(box) + " " + script::Quote(text));
                        break;
                    }
                    case 2: {
                        const PanelCtl box =
                            PanelOf(in.pick(kPanelBoxes), in.next(), w.panelsPoints());
                        const char32_t ch = in.pick(kTypedChars);
                        w.userPanelsType(box, ch);
                        log("type Panels." + PanelName(box) + " " + script::Quote(Utf8Encode(ch)));
                        break;
                    }
                    case 3: {
                        const PanelCtl combo =
                            PanelOf(in.pick(kPanelCombos), in.next(), w.panelsPoints());
                        const std::vector<std::string> items = w.panelsItems(combo);
                        if (items.empty()) break;
                        const std::size_t item = in.next() % items.size();
                        w.userPanelsChoose(combo, item);
                        log("choose Panels." + PanelName(combo) + " " + script::Quote(items[item]));
                        break;
                    }
                    case 4: {
                        if (!w.panelsOpen()) break;
                        const std::string path = ScratchStudy();
                        // A tick first, as a user's time passes before a save.
                        w.userTick();
                        log("tick");
                        if (auto bad = settle()) return bad;
                        log("save " + script::Quote(path));
                        log("open " + script::Quote(path));
                        if (auto bad = SavedAndOpenedBack(w, path)) return bad;
                        break;
                    }
                    default: {
                        const PanelCtl button =
                            PanelOf(in.pick(kPanelButtons), in.next(), w.panelsPoints());
                        w.userPanelsClick(button);
                        log("click Panels." + PanelName(button));
                        break;
                    }
                }
                break;
            }
            default: {
                const int ticks = 1 + in.next() % kMaxTicksPerEvent;
                for (int i = 1; i < ticks; ++i) {
                    w.userTick();
                    log("tick");
                    if (auto bad = settle()) return bad;
                }
                w.userTick();
                log("tick");
                break;
            }
        }
        if (auto bad = settle()) return bad;
    }
    return std::nullopt;
}

[[noreturn]] void Report(std::span<const std::uint8_t> data, const std::string& why) {
    Trace trace;
    const auto again = Play(data, &trace);
    std::fputs("# event fuzzer: a check failed. The events, as a scenario script:\n", stderr);
    std::fputs(trace.finish().c_str(), stderr);
    std::fputs(("# check failed: " + why + "\n").c_str(), stderr);
    if (!again) std::fputs("# (the second run did not fail again)\n", stderr);
    std::abort();
}

}  // namespace
}  // namespace tarvik

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (const auto bad = tarvik::Play(input, nullptr)) tarvik::Report(input, *bad);
    return 0;
}
