#include "report/record_page.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>

namespace tarvik {

namespace {
// The face for every text: DejaVu Sans covers Latin, Greek, Cyrillic and Arabic; fontconfig
// falls back to another installed face (WenQuanYi Micro Hei for Chinese) for the rest.
constexpr const char* kFamily = "DejaVu Sans";

// The units a figure is written with; the space before one never breaks.
constexpr std::array<std::string_view, 16> kUnits{"A",  "kA",  "V",     "kV",    "VA", "kVA",
                                                  "W",  "kW",  "ft",    "in",    "mm", "%",
                                                  "Hz", "AWG", "kcmil", "\u03A9"};

// One Pango context a thread, at 72 dots an inch so that a size is in points, with unhinted
// metrics and unrounded glyph positions: a text measures the same whatever it is drawn on at
// whatever scale, so the PDF and the printer's image break their lines alike.
class Measuring {
  public:
    Measuring() : fontMap_(pango_cairo_font_map_new()) {
        context_ = pango_font_map_create_context(fontMap_);
        pango_cairo_context_set_resolution(context_, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
        pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
    }
    ~Measuring() {
        g_object_unref(context_);
        g_object_unref(fontMap_);
    }
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;
    PangoContext* context() const { return context_; }

  private:
    PangoFontMap* fontMap_;
    PangoContext* context_ = nullptr;
};

PangoContext* Context() {
    static thread_local Measuring measuring;
    return measuring.context();
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void SetColour(cairo_t* cr, PageColour colour) {
    // The dark red the window marks a failing result with.
    if (colour == PageColour::Red)
        cairo_set_source_rgb(cr, 0.70, 0, 0);
    else
        cairo_set_source_rgb(cr, 0, 0, 0);
}
}  // namespace

void PageText::Unref::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

PageText::PageText(std::string_view utf8, double size, TextWeight weight, double width,
                   TextAlign align, int mostLines)
    : text_(BoundToUnits(utf8)),
      bold_(weight == TextWeight::Bold),
      layout_(pango_layout_new(Context()), Unref{}) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFamily);
    pango_font_description_set_weight(
        font, weight == TextWeight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout_.get(), font);
    pango_font_description_free(font);
    // The page reads left to right: a name in a right-to-left script is set right to left
    // inside it, but does not turn the paragraph around ("5. لوحة" keeps its number first).
    pango_layout_set_auto_dir(layout_.get(), FALSE);
    pango_layout_set_text(layout_.get(), text_.data(), static_cast<int>(text_.size()));
    if (width > 0) {
        pango_layout_set_width(layout_.get(), static_cast<int>(std::floor(width * PANGO_SCALE)));
        // At spaces; inside a word only where the word alone is wider than the line.
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout_.get(), align == TextAlign::Right    ? PANGO_ALIGN_RIGHT
                                                  : align == TextAlign::Centre ? PANGO_ALIGN_CENTER
                                                                               : PANGO_ALIGN_LEFT);
        if (mostLines > 0) {
            pango_layout_set_height(layout_.get(), -mostLines);
            pango_layout_set_ellipsize(layout_.get(), PANGO_ELLIPSIZE_END);
        }
    }
}

double PageText::width() const {
    const int wrap = pango_layout_get_width(layout_.get());
    return wrap > 0 ? static_cast<double>(wrap) / PANGO_SCALE : inkWidth();
}

double PageText::inkWidth() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout_.get(), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double PageText::height() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout_.get(), nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

std::string BoundToUnits(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        if (out[i] != ' ' || out[i - 1] < '0' || out[i - 1] > '9') continue;
        std::size_t end = i + 1;
        // The word after the space: letters, "%", or the bytes of a character beyond ASCII.
        while (end < out.size() &&
               (IsLetter(out[end]) || out[end] == '%' || (out[end] & 0x80) != 0))
            ++end;
        const std::string_view word = std::string_view(out).substr(i + 1, end - i - 1);
        bool unit = false;
        for (const std::string_view u : kUnits) unit = unit || word == u;
        if (!unit) continue;
        out.replace(i, 1, "\u00A0");
        i += 1;  // the no-break space is two bytes
    }
    return out;
}

void DrawRecordPage(cairo_t* cr, const RecordPage& page, bool tagged) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const PageMark& m : page.marks) {
        switch (m.kind) {
            case PageMark::Kind::TagBegin:
                if (tagged) cairo_tag_begin(cr, m.tag.c_str(), "");
                break;
            case PageMark::Kind::TagEnd:
                if (tagged) cairo_tag_end(cr, m.tag.c_str());
                break;
            case PageMark::Kind::Text:
                SetColour(cr, m.colour);
                cairo_move_to(cr, m.x, m.y);
                pango_cairo_show_layout(cr, m.text->layout());
                break;
            case PageMark::Kind::Line:
                SetColour(cr, m.colour);
                cairo_set_line_width(cr, m.lineWidth);
                cairo_move_to(cr, m.x, m.y);
                cairo_line_to(cr, m.x + m.w, m.y + m.h);
                cairo_stroke(cr);
                break;
            case PageMark::Kind::Box:
                SetColour(cr, m.colour);
                cairo_set_line_width(cr, m.lineWidth);
                cairo_rectangle(cr, m.x, m.y, m.w, m.h);
                cairo_stroke(cr);
                break;
            case PageMark::Kind::Circle:
                SetColour(cr, m.colour);
                cairo_set_line_width(cr, m.lineWidth);
                cairo_new_sub_path(cr);
                cairo_arc(cr, m.x + m.w / 2, m.y + m.h / 2, m.w / 2, 0, 2 * M_PI);
                cairo_stroke(cr);
                break;
        }
    }
}

}  // namespace tarvik
