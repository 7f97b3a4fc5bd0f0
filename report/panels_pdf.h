// The record of the panels window as a PDF document for US Letter paper, and as page images
// for a printer: both draw the same pages (RecordPages).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "logic/panels_sheet.h"

namespace tarvik {

// The PDF of RecordPages(sheet, date, title), written by cairo: its fonts embedded, so any
// name reads as typed; tagged (headings, paragraphs, the points table as a table, each label
// a section) so that a screen reader reads it in order; titled `title` and the project in its
// document information. Like the window's record, it is meant to be made only when
// sheet.mayMakeRecord(); the caller asks.
std::string PanelsPdf(const PanelsSheet& sheet, std::string_view date, std::string_view title);

// A page drawn as pixels: 32 bits a pixel, premultiplied ARGB in the machine's byte order
// (what a QImage calls Format_ARGB32_Premultiplied), `stride` bytes a row, white behind.
struct PageImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    const unsigned char* pixels = nullptr;
};

// Draws each page of RecordPages(sheet, date, title) at `dotsPerInch` and gives it to `take`,
// in order, with the number of pages; the image lives until `take` returns. False when no
// image could be made (too little memory).
bool DrawPanelsPages(const PanelsSheet& sheet, std::string_view date, std::string_view title,
                     double dotsPerInch,
                     const std::function<void(const PageImage& page, int index, int count)>& take);

}  // namespace tarvik
