// The date of calculation: the day the sheet's figures last changed, kept with the study so
// that a record made later still says when its figures were worked out.
#include <algorithm>
#include <utility>

#include "logic/panels_sheet.h"

namespace tarvik {

void PanelsSheet::dateBy(std::function<std::string()> today) {
    today_ = std::move(today);
    if (kept_ || !today_) return;
    std::string date = today_();
    if (date == calculatedOn_) return;
    calculatedOn_ = std::move(date);
    ++revision_;  // what the sheet holds changed
}

void PanelsSheet::keepDate() {
    kept_ = DatedFigures{worked_, calculatedOn_};
}

void PanelsSheet::dateFigures() {
    WorkedFigures now = workedFigures();
    if (now == worked_) return;
    worked_ = std::move(now);
    // A study being loaded brings its own date.
    if (loading_) return;
    if (kept_ && worked_ == kept_->figures)
        calculatedOn_ = kept_->date;
    else if (today_)
        calculatedOn_ = today_();
}

PanelsSheet::WorkedFigures PanelsSheet::workedFigures() const {
    WorkedFigures worked{readout_.source, readout_.motors, {}};
    for (const PointResult& r : results_) {
        if (!r.figures) continue;
        const PointFigures& f = r.figures.value();
        std::vector<double>& n = worked.points.emplace_back();
        n = {static_cast<double>(f.run.constant),
             f.level.volts,
             f.runEnd.f,
             f.runEnd.m,
             f.runEnd.lineToLine,
             f.fault.f,
             f.fault.m,
             f.fault.fLN,
             f.fault.mLN,
             f.fault.lineToLine,
             f.fault.lineToNeutral,
             f.fault.withMotors,
             f.shownLevel.volts,
             f.labelAmps,
             f.lineToNeutral ? 1.0 : 0.0,
             f.step ? f.step->f : 0,
             f.step ? f.step->m : 0};
        if (r.duty)
            n.insert(n.end(), {static_cast<double>(r.duty->rating), r.duty->holds ? 1.0 : 0.0,
                               static_cast<double>(r.duty->percent),
                               static_cast<double>(r.duty->neededKA.value_or(-1))});
        if (r.drop)
            n.insert(n.end(), {r.drop->loadAmps, r.drop->volts, r.drop->percent,
                               r.drop->transformerPercent, r.drop->high ? 1.0 : 0.0});
    }
    std::sort(worked.points.begin(), worked.points.end());
    return worked;
}

}  // namespace tarvik
