// tarvik-script: plays a scenario script of user events against the calculator's window and
// checks what it shows.
//
//   tarvik-script [--backend memory|qt] [--screen WIDTHxHEIGHT] [FILE]

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "tools/script/script_parser.h"
#include "tools/script/script_runner.h"
#include "ui/script_session.h"
#ifdef TARVIK_HAVE_QT
#include "tools/script/qt/qt_script_session.h"
#endif

namespace {

// Together with 0 for a run without a failed check, these let a caller tell a window that showed
// something unexpected (1) from a script that could not be played through (2): wrong arguments, an
// unreadable file, a parse error or an error during the run.
constexpr int kExitFailed = 1;
constexpr int kExitWrongScript = 2;

int Usage(std::string_view why) {
    std::cerr << "tarvik-script: " << why
              << "\nusage: tarvik-script [--backend memory|qt] [--screen WIDTHxHEIGHT] [FILE]\n";
    return kExitWrongScript;
}

// Each half must be a number up to its very end, so the pointers that from_chars returns are
// checked as well as its error codes. "800x600" is accepted; "800x600x2" is refused because the
// second number stops at the second x, and "x600" because its first half has no digits. Zero and
// negative sizes are refused too.
std::optional<tarvik::ScreenTwips> ParseScreen(std::string_view s) {
    const std::size_t x = s.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    tarvik::ScreenTwips screen{};
    const auto w = std::from_chars(s.data(), s.data() + x, screen.width);
    const auto h = std::from_chars(s.data() + x + 1, s.data() + s.size(), screen.height);
    if (w.ec != std::errc() || w.ptr != s.data() + x || h.ec != std::errc() ||
        h.ptr != s.data() + s.size() || screen.width <= 0 || screen.height <= 0)
        return std::nullopt;
    return screen;
}

// A zero count from fread means either the end of the file or a failure, and ferror tells the two
// apart once the loop stops. Bytes read before a failure stay in `out`.
bool ReadAll(std::FILE* f, std::string& out) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    return std::ferror(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string backend = "memory";
    std::optional<tarvik::ScreenTwips> screen;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that comes last, without its value, fails the `i + 1 < argc` test and is
        // reported as unknown further down. A lone - is taken as the file name.
        if (arg == "--backend" && i + 1 < argc) {
            backend = argv[++i];
        } else if (arg == "--screen" && i + 1 < argc) {
            screen = ParseScreen(argv[++i]);
            if (!screen) return Usage("bad --screen, expected WIDTHxHEIGHT in twips");
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return Usage("unknown option " + std::string(arg));
        } else if (file.empty()) {
            file = arg;
        } else {
            return Usage("more than one script");
        }
    }
    if (backend != "memory" && backend != "qt") return Usage("unknown backend " + backend);

    std::string text;
    std::FILE* in = file.empty() || file == "-" ? stdin : std::fopen(file.c_str(), "rb");
    if (in == nullptr) return Usage("cannot open " + file);
    const bool read = ReadAll(in, text);
    if (in != stdin) std::fclose(in);
    if (!read) return Usage("cannot read " + file);

    const tarvik::script::ParseResult parsed = tarvik::script::Parse(text);
    if (!parsed.error.empty()) {
        std::cerr << "tarvik-script: " << parsed.error << "\n";
        return kExitWrongScript;
    }

    std::unique_ptr<tarvik::ScriptSession> session;
    if (backend == "memory") {
        // A missing --screen becomes the default size here; the Qt session gets the empty optional
        // instead and uses the real screen.
        session = tarvik::MakeMemorySession(screen.value_or(tarvik::kDefaultScreen));
    } else {
#ifdef TARVIK_HAVE_QT
        session = tarvik::MakeQtScriptSession(argc, argv, screen);
#else
        return Usage("this build has no Qt backend");
#endif
    }
    if (!session) return Usage("cannot start the " + backend + " backend");

    std::string out;
    const tarvik::script::RunResult result =
        tarvik::script::Run(parsed.commands, session->window(), out);
    // What the run wrote before the error still goes out, ahead of the message, but without the
    // line of totals.
    if (!result.error.empty()) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::cerr << "tarvik-script: " << result.error << "\n";
        return kExitWrongScript;
    }
    out +=
        std::to_string(result.passed) + " passed, " + std::to_string(result.failed) + " failed\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return result.failed > 0 ? kExitFailed : 0;
}
