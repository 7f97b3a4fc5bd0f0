// A study: what the window of the fault current at the panels works its figures out from, as
// the user kept it in a file: every input of the panels window, its source among them, as
// texts (a text box's as typed, a combo box's chosen item by its text), and its points, each
// fed from the source or from a point above it. No toolkit: both bindings and the driver read
// and write the same study.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "logic/panels_layout.h"

namespace tarvik {

// The version of the file's layout this program writes; a file of a later one is refused.
inline constexpr int kStudyFormatVersion = 2;

// The inputs of the window, or of a point, in the order of the layout's tables: a text box's
// text as typed, a combo box's chosen item by its text, a followed choice "" while it follows,
// a feeder by the number of its point ("0" for the source).
template <int Count, int (*SlotOf)(PanelField)>
struct StudyInputs {
    std::array<std::string, Count> inputs;
    std::string& operator[](PanelField field) { return inputs[Slot(field)]; }
    const std::string& operator[](PanelField field) const { return inputs[Slot(field)]; }
    friend bool operator==(const StudyInputs&, const StudyInputs&) = default;

  private:
    static std::size_t Slot(PanelField field) { return static_cast<std::size_t>(SlotOf(field)); }
};
using StudyPoint = StudyInputs<kPointInputCount, PointInputSlot>;
using StudyWindow = StudyInputs<kWindowInputCount, WindowInputSlot>;

// The point number a study keeps as a feeder's text; 0 (the source) for a text that is none.
inline std::size_t FeederNumber(std::string_view text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
        return 0;
    std::size_t number = 0;
    for (const char digit : text) number = number * 10 + static_cast<std::size_t>(digit - '0');
    return number;
}

struct Study {
    // The panels window's window-wide inputs and its points'.
    StudyWindow window;
    std::vector<StudyPoint> points;
    // The date of calculation, YYYY-MM-DD: the day the study's figures last changed (""
    // for none).
    std::string calculated;
    friend bool operator==(const Study&, const Study&) = default;
};

}  // namespace tarvik
