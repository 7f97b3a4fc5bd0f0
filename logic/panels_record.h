// The record of the calculation as data: what an inspector reads and the labels fixed to the
// equipment, made from what the sheet worked out. The plain text (Copy record, Print) and the
// PDF each lay it out; neither looks into the other's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

class PanelsSheet;

// One line of the record: "Project or site: Warehouse 4"; a line without a label is its text
// alone.
struct RecordLine {
    std::string label;
    std::string text;
};

// A point's line: "2. Main panel: 40 ft, 1 set of 6 AWG ...".
struct RecordPoint {
    int number = 0;
    std::string name;
    std::string text;      // everything after the name
    bool failing = false;  // its equipment fails its duty
};

// A block for the label fixed to a point's equipment.
struct RecordLabel {
    std::string point;    // the point's name
    std::string amps;     // "8,978 A": the largest figure of the point
    std::string voltage;  // "120/240 V, 1-phase": the nominal system voltage at the point
    std::string rating;   // "22 kA": the equipment's interrupting rating as entered; "" for none
};

struct PanelsRecord {
    std::string heading;              // "Fault current at panels"
    std::vector<RecordLine> header;   // the project, who prepared it, the date
    std::vector<RecordLine> source;   // the basis, the transformer, its impedance, the source
    std::vector<RecordLine> methods;  // the method, the motors, the voltage drop
    std::vector<RecordPoint> points;  // each point in use, in order (without figures, why)
    std::string date;                 // YYYY-MM-DD, on every label
    std::vector<RecordLabel> labels;  // one for each point with figures
};

// The record of `sheet`'s calculation dated `date`.
PanelsRecord RecordOf(const PanelsSheet& sheet, std::string_view date);

// The lines of the record as laid out on paper, each with what a layout needs to know of it.
struct RecordTextLine {
    std::string text;
    // The first line of a label's block (its heading); the block is this many lines and is
    // kept on one page, as it will be cut out and fixed to the equipment.
    int keepLines = 0;
    bool failing = false;  // a point whose equipment fails its duty
};
// The record's lines before its label blocks: the header, the source, the methods, the points.
std::vector<RecordTextLine> RecordBodyLines(const PanelsRecord& record);
// A label block's lines after its heading in the record's text: the figure and the date.
std::vector<std::string> LabelLines(const PanelsRecord& record, const RecordLabel& label);
// The lines of the label as it is posted on the equipment, after the point's name: the
// figure, the nominal system voltage, the equipment's rating as entered, the date.
std::vector<std::string> PostedLabelLines(const PanelsRecord& record, const RecordLabel& label);
// Every line: the body, then each label block after a blank line, its heading first
// ("---- Label: Service ----").
std::vector<RecordTextLine> RecordLines(const PanelsRecord& record);
// Those lines as one text, each ended by a line break.
std::string RecordText(const PanelsRecord& record);

}  // namespace tarvik
