// A small PDF 1.4 writer with no toolkit behind it: US Letter pages drawn with the standard
// Type 1 fonts (not embedded, WinAnsiEncoding), straight lines, rectangles and circles in black
// or red. Content streams stay uncompressed, so the file needs no library to write or to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

enum class PdfFont : std::uint8_t { Helvetica, HelveticaBold, Courier };
enum class PdfColour : std::uint8_t { Black, Red };

// US Letter in points (1/72 inch): the trade's users are North American.
inline constexpr double kPdfPageWidth = 612;
inline constexpr double kPdfPageHeight = 792;

// A UTF-8 text in WinAnsiEncoding, one byte a character. A character outside it becomes its
// ASCII spelling ("−" "-", "≤" "<=", "Ω" "ohm", a thin space a space); one without any, and a
// broken UTF-8 sequence, becomes "?", so nothing is lost without a mark.
std::string ToWinAnsi(std::string_view utf8);

// The width in points of a UTF-8 text set in `font` at `size` points, from the fonts' standard
// metrics.
double TextWidth(std::string_view utf8, PdfFont font, double size);

// A text cut into lines no wider than `width` points: at blanks where it can, inside a word
// only where the word alone is wider. Never empty: an empty text gives one empty line.
std::vector<std::string> WrapToWidth(std::string_view utf8, PdfFont font, double size,
                                     double width);

// A document being drawn. Places are in points from the top-left corner of the page, y down;
// a text's place is the left end of its baseline.
class PdfDocument {
  public:
    // `title` goes into the document information; `date` (YYYY-MM-DD) becomes its creation
    // date when it has that form.
    PdfDocument(std::string_view title, std::string_view date);

    // Starts a new page and draws on it from now on.
    void newPage();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Draws on page `index` (0 for the first) from now on; for what only the page count
    // decides, such as "Page k of n".
    void drawOn(int index);

    void text(double x, double y, std::string_view utf8, PdfFont font, double size,
              PdfColour colour = PdfColour::Black);
    void line(double x1, double y1, double x2, double y2, double width,
              PdfColour colour = PdfColour::Black);
    void rectangle(double left, double top, double width, double height, double lineWidth,
                   PdfColour colour = PdfColour::Black);
    void circle(double centreX, double centreY, double radius, double lineWidth,
                PdfColour colour = PdfColour::Black);

    // The whole file. A document without a page gets one empty page.
    std::string bytes() const;

  private:
    std::string& page();
    std::string title_;
    std::string date_;  // "D:YYYYMMDD" or empty
    std::vector<std::string> pages_;
    std::size_t current_ = 0;
};

}  // namespace tarvik
