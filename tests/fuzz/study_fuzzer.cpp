// Reads a fuzzer input as the bytes of a study file. Any bytes must give either a study or a
// problem, never both and never neither, and the problem a short UTF-8 fragment fit for a
// message box. A study that comes back must survive being written and read again unchanged,
// stamp included (written in this program's format, whatever format it was read from): what
// the reader accepts, the writer can keep. And it is one the window can take: given to a
// panels sheet, the sheet holds it as read (no text cut, no item or feeder changed). Crashes,
// sanitizer reports and hangs are caught by libFuzzer itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "study/study_checks.h"
#include "study/study_json.h"
#include "study/study_snapshot.h"

namespace {

// The longest problem: a member's path and a quote of at most 24 characters fit well within it.
constexpr std::size_t kLongestProblem = 200;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "study fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    const StudyRead read = ReadStudyJson({reinterpret_cast<const char*>(data), size});
    if (read.study.has_value() == !read.problem.empty())
        Fail("a read gives a study or a problem, one of the two");
    if (read.problem.size() > kLongestProblem) Fail("the problem is too long for a message box");
    if (!IsUtf8(read.problem)) Fail("the problem is not UTF-8");
    if (!read.study) return 0;
    const StudyRead again = ReadStudyJson(StudyJson(*read.study, read.stamp));
    if (!again.study) Fail("a study read back is refused once written");
    StudyStamp written = read.stamp;
    written.formatVersion = kStudyFormatVersion;
    if (*again.study != *read.study || again.stamp != written)
        Fail("a study read back changes once written");
    PanelsSheet sheet;
    SheetInputs inputs = InputsOf(*read.study);
    sheet.load(inputs.window, std::move(inputs.points), inputs.calculatedOn);
    if (StudyOf(sheet) != *read.study) Fail("a study read is not the one the sheet holds");
    return 0;
}
