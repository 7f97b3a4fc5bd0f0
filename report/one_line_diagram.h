// The one-line diagram of the panels window's chain: the transformer at the left, then each
// point in series along the bus with its name, its run, its fault current and its verdict. As
// drawing marks in twips, so the window and the PDF draw the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/panels_sheet.h"

namespace tarvik {

struct DiagramMark {
    enum class Kind : std::uint8_t { Line, Box, Circle, Text };
    Kind kind;
    // Twips from the top-left corner of the diagram's box. A Line goes from (left, top) to
    // (left + width, top + height); a Circle fills its rectangle; a Text is set in its
    // rectangle, one line, aligned as `align` says.
    int left, top, width, height;
    std::string text;
    bool bold = false;
    bool failing = false;  // drawn in red, thicker
    enum class Align : std::uint8_t { Left, Centre, Right } align = Align::Centre;
    friend bool operator==(const DiagramMark&, const DiagramMark&) = default;
};

// What the diagram's texts are laid out for: a line of text this tall, an average character
// this wide (Helvetica at 11 points). A text longer than its place ends with an ellipsis.
inline constexpr int kDiagramLineHeight = 240;
inline constexpr int kDiagramCharWidth = 110;
// The height the diagram needs: six lines of text, one of them the bus's.
inline constexpr int kDiagramLeastHeight = 6 * kDiagramLineHeight;

// The diagram of `sheet` fitted into a box `width` × `height` twips: no text leaves the box or
// overlaps another. A box lower than kDiagramLeastHeight, or too narrow for a few characters a
// column, gets no marks.
std::vector<DiagramMark> OneLineDiagram(const PanelsSheet& sheet, int width, int height);

// What the diagram shows, in one paragraph for a screen reader: "One-line diagram: transformer
// 300 kVA, 240 V single-phase; then Service, 150 ft of 3/0 AWG copper in PVC conduit, 8,978 A,
// 22 kA: holds, 64 %; then ...".
std::string DiagramDescription(const PanelsSheet& sheet);

}  // namespace tarvik
