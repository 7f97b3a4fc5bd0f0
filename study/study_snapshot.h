// The study the panels window holds now: every input of its sheet.
#pragma once

#include "logic/panels_sheet.h"
#include "study/study.h"

namespace tarvik {

// The study of `sheet`, always one ReadStudyJson takes back: a text box's text is kept as it
// is (see KeptPanelText); a followed choice is "" while it follows; a feeder is its point's
// number.
[[nodiscard]] Study StudyOf(const PanelsSheet& sheet);

// The inputs of a study as the sheet keeps them, for PanelsSheet::load (which takes a box's
// first item for one the study does not name).
struct SheetInputs {
    WindowInputs window;
    std::vector<PointInputs> points;
    std::string calculatedOn;
};
[[nodiscard]] SheetInputs InputsOf(const Study& study);

}  // namespace tarvik
