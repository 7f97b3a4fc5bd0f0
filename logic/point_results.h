// What the window of the fault current at the panels works out for a point, as values: its
// figures, its equipment's duty and its voltage drop, each with the reason when there is none;
// and the texts every report writes them in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/point_to_point.h"
#include "core/result.h"
#include "core/transformer_step.h"

namespace tarvik {

// A transformer point's transformer as the calculation takes it.
struct PointTransformer {
    DownstreamTransformer transformer;  // its impedance the one taken (nameplate or worst case)
    double nameplateImpedance = 0;
    double xOverR = 0;
    bool typicalXR = false;  // no X/R was entered: the typical one for its rating
};

// The figures worked out for a point: its run as checked, the point-to-point factors and the
// fault currents as numbers, on the level it stands on (the source's, or a transformer's
// secondary).
struct PointFigures {
    ConductorRun run;
    RunLevel level;
    // At the end of the run: for a panel its figures; for a transformer the figures at its
    // primary terminals (without motors), where its step starts.
    PointFault runEnd;
    // A transformer point: its transformer and the step through it. `fault` then holds the
    // figures at its secondary terminals, on `secondary`.
    std::optional<PointTransformer> transformer;
    std::optional<TransformerStepFigures> step;
    // The figures of the point: at its end, or at the transformer's secondary terminals.
    PointFault fault;
    // Whether the point's level has a line-to-neutral fault, so that fault.lineToNeutral, fLN
    // and mLN are figures.
    bool lineToNeutral = false;
    // The level the point's figures are on (a transformer's secondary, or `level`).
    RunLevel shownLevel;
    // The largest figure of the point, with the motors: the one on its label, and the one its
    // equipment is checked against.
    double labelAmps = 0;
};

// The point's equipment against its label figure: with a rating, whether it holds and its
// duty; without one, the lowest rating that would hold (nullopt: none of the list).
struct PointDuty {
    std::size_t rating = 0;  // the item of Rating; 0 for none given
    bool holds = true;
    int percent = 0;
    std::optional<int> neededKA;
};

// The voltage drop from the source to the point, at the load currents of the runs, in
// percent of the nominal voltage of the point's level (through a transformer the percent
// above carries on and the transformer's own drop is added).
struct PointDrop {
    double loadAmps = 0;  // the load current entered for this point (a transformer's secondary)
    double volts = 0;     // the drop in volts at the point's level
    double percent = 0;
    double transformerPercent = 0;  // a transformer point: its own drop
    bool high = false;              // over the advice for a feeder
};

// What the sheet worked out for one point: its figures or why it has none, its duty with its
// figures, its drop or why it has none (a problem "" when there is nothing to say).
struct PointResult {
    Result<PointFigures> figures = Problem{};
    std::optional<PointDuty> duty;
    Result<PointDrop> drop = Problem{};
};

// "holds, 64 %", "FAILS, 121 %", "needs 10 kA", "needs over 200 kA".
std::string DutyText(const PointDuty& duty);
// What a screen reader adds for it: "22 kA holds", "needs 10 kA".
std::string DutySpoken(const PointDuty& duty);
// A drop is shown to this many decimals, in volts and in percent.
inline constexpr int kDropDecimals = 2;
// Whether a drop of `percent` is over the advice for a feeder, read from the percentage as it
// is shown: 3.004 % shows as 3.00 % and is not over 3 %, 3.005 % shows as 3.01 % and is. The
// mark and the figure beside it never disagree.
bool DropOverAdvice(double percent);
// The percentage as shown: "2.39", "3.01".
std::string DropPercentText(double percent);
// "5.73 V, 2.39 %", "15.20 V, 3.17 % (over 3 %)".
std::string DropText(const PointDrop& drop);
// "drop 2.39 %", "drop 3.17 %, over 3 %".
std::string DropSpoken(const PointDrop& drop);

}  // namespace tarvik
