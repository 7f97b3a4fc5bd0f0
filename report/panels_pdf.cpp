#include "report/panels_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

#include "logic/panels_layout.h"
#include "logic/panels_words.h"
#include "logic/version.h"
#include "report/record_layout.h"

namespace tarvik {

namespace {
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// "2026-12-14" as cairo takes a date; "" for any other text.
std::string IsoDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return "";
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return "";
    return std::string(date) + "T00:00:00";
}

std::string ProjectOf(const PanelsSheet& sheet) {
    return std::string(Trimmed(OneLine(sheet.text({PanelField::Project, 0}))));
}
}  // namespace

std::string PanelsPdf(const PanelsSheet& sheet, std::string_view date, std::string_view title) {
    const std::vector<RecordPage> pages = RecordPages(sheet, date, title);
    std::string bytes;
    {
        const Surface surface(
            cairo_pdf_surface_create_for_stream(Append, &bytes, kPageWidth, kPageHeight));
        const std::string project = ProjectOf(sheet);
        const std::string fullTitle =
            project.empty() ? std::string(title) : std::string(title) + " \u2013 " + project;
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, fullTitle.c_str());
        const std::string creator = "Tarvik " + std::string(TARVIK_VERSION_TEXT);
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
        // The date of calculation: the same record gives the same file on any day.
        if (const std::string iso = IsoDate(date); !iso.empty()) {
            cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                           iso.c_str());
            cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, iso.c_str());
        }
        const Context cr(cairo_create(surface.get()));
        for (const RecordPage& page : pages) {
            DrawRecordPage(cr.get(), page, true);
            cairo_show_page(cr.get());
        }
        cairo_surface_finish(surface.get());
    }
    return bytes;
}

bool DrawPanelsPages(const PanelsSheet& sheet, std::string_view date, std::string_view title,
                     double dotsPerInch,
                     const std::function<void(const PageImage& page, int index, int count)>& take) {
    const std::vector<RecordPage> pages = RecordPages(sheet, date, title);
    const double scale = dotsPerInch / 72;
    const int width = static_cast<int>(std::lround(kPageWidth * scale));
    const int height = static_cast<int>(std::lround(kPageHeight * scale));
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    const int count = static_cast<int>(pages.size());
    for (int k = 0; k < count; ++k) {
        {
            const Context cr(cairo_create(surface.get()));
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_paint(cr.get());
            cairo_scale(cr.get(), scale, scale);
            DrawRecordPage(cr.get(), pages[static_cast<std::size_t>(k)], false);
        }
        cairo_surface_flush(surface.get());
        take({width, height, cairo_image_surface_get_stride(surface.get()),
              cairo_image_surface_get_data(surface.get())},
             k, count);
    }
    return true;
}

}  // namespace tarvik
