// A laid-out page of the record: what is drawn on it, in points from its top-left corner, so
// that one layout is drawn the same into a PDF and into a printer's image. Text is shaped by
// Pango (any script, the fonts it falls back to embedded by cairo); the structure tags the
// PDF carries for a screen reader go along in the drawing order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace tarvik {

// US Letter in points (1/72 inch): the trade's users are North American.
inline constexpr double kPageWidth = 612;
inline constexpr double kPageHeight = 792;

enum class TextWeight : std::uint8_t { Regular, Bold };
enum class TextAlign : std::uint8_t { Left, Centre, Right };

// A text shaped for the page: wrapped to `width` points (0: one line), in the sans-serif face
// at `size` points, at most `mostLines` lines when above 0 (the last then ends with an ellipsis
// where the text goes on). A space between a figure and its unit never breaks (BoundToUnits).
class PageText {
  public:
    PageText(std::string_view utf8, double size, TextWeight weight = TextWeight::Regular,
             double width = 0, TextAlign align = TextAlign::Left, int mostLines = 0);
    double width() const;     // of its widest line; the wrapping width when aligned in it
    double height() const;    // of all its lines
    double inkWidth() const;  // of its longest line as set
    PangoLayout* layout() const { return layout_.get(); }
    const std::string& text() const { return text_; }  // as set: units bound, UTF-8
    bool bold() const { return bold_; }

  private:
    std::string text_;
    bool bold_;
    struct Unref {
        void operator()(PangoLayout* layout) const;
    };
    std::shared_ptr<PangoLayout> layout_;
};

enum class PageColour : std::uint8_t { Black, Red };

// One thing drawn on a page. A Line goes from (x, y) to (x + w, y + h); a Box and a Circle fill
// the rectangle (x, y, w, h) with their outline; a Text's layout has its top-left at (x, y).
// TagBegin and TagEnd open and close a structure element named `tag` ("H1", "P", "Table", ...).
struct PageMark {
    enum class Kind : std::uint8_t { Text, Line, Box, Circle, TagBegin, TagEnd };
    Kind kind;
    double x = 0, y = 0, w = 0, h = 0;
    double lineWidth = 0;
    PageColour colour = PageColour::Black;
    std::shared_ptr<const PageText> text = nullptr;
    std::string tag = {};
};

struct RecordPage {
    std::vector<PageMark> marks;
};

// `utf8` with each space between a figure and its unit ("65 kA", "115 %", "150 ft") made a
// no-break space, so that no line ends with a figure whose unit starts the next.
std::string BoundToUnits(std::string_view utf8);

// Draws `page` on `cr`, user space in points from the page's top-left corner; with the
// structure tags when `tagged` (a PDF surface), without on an image.
void DrawRecordPage(cairo_t* cr, const RecordPage& page, bool tagged);

}  // namespace tarvik
