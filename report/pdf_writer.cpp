// The file itself: objects, content streams, the cross-reference table with each object's byte
// offset, and the trailer.
#include "report/pdf_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "report/utf8_reading.h"

namespace tarvik {

namespace {

// The objects before the pages: the catalogue, the page tree, the three fonts, the
// information dictionary. Each page takes two after them: the page and its content.
constexpr int kCatalog = 1;
constexpr int kPages = 2;
constexpr int kFirstFont = 3;
constexpr int kInfo = 6;
constexpr int kFirstPage = 7;
constexpr std::array<std::string_view, 3> kFontNames{"Helvetica", "Helvetica-Bold", "Courier"};

// A cubic Bézier's control points sit this share of the radius from the ends of a quarter
// circle: 4/3 (sqrt 2 - 1).
constexpr double kQuarterArc = 0.5522847498;

// Beyond this a place is far off any page; the bound keeps every number short.
constexpr double kFarthest = 1e6;

// A number for the content stream: at most two decimals, no exponent, "-0" never.
std::string Num(double v) {
    v = std::isfinite(v) ? std::clamp(v, -kFarthest, kFarthest) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// A literal string of WinAnsi bytes: ( ) \ escaped, bytes beyond ASCII written in octal so
// the content stays readable as text.
std::string Literal(std::string_view ansi) {
    std::string out = "(";
    for (const char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", b);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + ")";
}

// A text string of the document information in UTF-16BE, as hex with its byte order mark, so
// any character of the title survives.
std::string Utf16Hex(std::string_view utf8) {
    std::string out = "<FEFF";
    const auto unit = [&out](unsigned u) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", u & 0xFFFF);
        out += hex;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t ch = NextUtf8Char(utf8, at);
        if (ch < 0x20 || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF) || ch == kReplacementChar)
            ch = U'?';
        if (ch >= 0x10000) {
            unit(0xD800 + ((ch - 0x10000) >> 10));
            unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
        } else {
            unit(ch);
        }
    }
    return out + ">";
}

std::string_view Stroke(PdfColour colour) {
    return colour == PdfColour::Red ? "0.8 0 0 RG\n" : "0 G\n";
}

std::string_view Fill(PdfColour colour) {
    return colour == PdfColour::Red ? "0.8 0 0 rg\n" : "0 g\n";
}

bool IsDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i = 0; i < date.size(); ++i)
        if (i != 4 && i != 7 && (date[i] < '0' || date[i] > '9')) return false;
    return true;
}

}  // namespace

PdfDocument::PdfDocument(std::string_view title, std::string_view date) : title_(title) {
    if (IsDate(date))
        date_ = "D:" + std::string(date.substr(0, 4)) + std::string(date.substr(5, 2)) +
                std::string(date.substr(8, 2));
}

void PdfDocument::newPage() {
    pages_.emplace_back();
    current_ = pages_.size() - 1;
}

void PdfDocument::drawOn(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < pages_.size())
        current_ = static_cast<std::size_t>(index);
}

std::string& PdfDocument::page() {
    if (pages_.empty()) newPage();
    return pages_[current_];
}

void PdfDocument::text(double x, double y, std::string_view utf8, PdfFont font, double size,
                       PdfColour colour) {
    const std::string ansi = ToWinAnsi(utf8);
    if (ansi.empty()) return;
    std::string& p = page();
    p += Fill(colour);
    p += "BT /F" + std::to_string(static_cast<int>(font) + 1) + " " + Num(size) + " Tf " + Num(x) +
         " " + Num(kPdfPageHeight - y) + " Td " + Literal(ansi) + " Tj ET\n";
}

void PdfDocument::line(double x1, double y1, double x2, double y2, double width, PdfColour colour) {
    std::string& p = page();
    p += Stroke(colour);
    p += Num(width) + " w " + Num(x1) + " " + Num(kPdfPageHeight - y1) + " m " + Num(x2) + " " +
         Num(kPdfPageHeight - y2) + " l S\n";
}

void PdfDocument::rectangle(double left, double top, double width, double height, double lineWidth,
                            PdfColour colour) {
    std::string& p = page();
    p += Stroke(colour);
    p += Num(lineWidth) + " w " + Num(left) + " " + Num(kPdfPageHeight - top - height) + " " +
         Num(width) + " " + Num(height) + " re S\n";
}

void PdfDocument::circle(double centreX, double centreY, double radius, double lineWidth,
                         PdfColour colour) {
    const double cx = centreX, cy = kPdfPageHeight - centreY, r = radius, k = r * kQuarterArc;
    std::string& p = page();
    p += Stroke(colour);
    p += Num(lineWidth) + " w " + Num(cx + r) + " " + Num(cy) + " m\n";
    // Four quarters, counter-clockwise from the rightmost point.
    const std::array<std::array<double, 6>, 4> quarters{{
        {cx + r, cy + k, cx + k, cy + r, cx, cy + r},
        {cx - k, cy + r, cx - r, cy + k, cx - r, cy},
        {cx - r, cy - k, cx - k, cy - r, cx, cy - r},
        {cx + k, cy - r, cx + r, cy - k, cx + r, cy},
    }};
    for (const auto& q : quarters)
        p += Num(q[0]) + " " + Num(q[1]) + " " + Num(q[2]) + " " + Num(q[3]) + " " + Num(q[4]) +
             " " + Num(q[5]) + " c\n";
    p += "S\n";
}

std::string PdfDocument::bytes() const {
    std::vector<std::string> pages = pages_;
    if (pages.empty()) pages.emplace_back();
    const int objectCount = kFirstPage - 1 + 2 * static_cast<int>(pages.size());

    // A binary comment on the second line tells transfer programs the file is not text.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets(static_cast<std::size_t>(objectCount) + 1, 0);
    const auto object = [&](int number, std::string_view body) {
        offsets[static_cast<std::size_t>(number)] = out.size();
        out += std::to_string(number) + " 0 obj\n";
        out += body;
        out += "\nendobj\n";
    };

    object(kCatalog, "<< /Type /Catalog /Pages " + std::to_string(kPages) + " 0 R >>");
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += (i > 0 ? " " : "") + std::to_string(kFirstPage + 2 * static_cast<int>(i)) + " 0 R";
    object(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
                       " /MediaBox [0 0 " + Num(kPdfPageWidth) + " " + Num(kPdfPageHeight) +
                       "] >>");
    for (std::size_t i = 0; i < kFontNames.size(); ++i)
        object(kFirstFont + static_cast<int>(i), "<< /Type /Font /Subtype /Type1 /BaseFont /" +
                                                     std::string(kFontNames[i]) +
                                                     " /Encoding /WinAnsiEncoding >>");
    std::string info = "<< /Title " + Utf16Hex(title_) + " /Creator (Tarvik) /Producer (Tarvik)";
    if (!date_.empty()) info += " /CreationDate (" + date_ + ")";
    object(kInfo, info + " >>");

    std::string fonts;
    for (std::size_t i = 0; i < kFontNames.size(); ++i)
        fonts += " /F" + std::to_string(i + 1) + " " +
                 std::to_string(kFirstFont + static_cast<int>(i)) + " 0 R";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int number = kFirstPage + 2 * static_cast<int>(i);
        object(number, "<< /Type /Page /Parent " + std::to_string(kPages) +
                           " 0 R /Resources << /Font <<" + fonts + " >> >> /Contents " +
                           std::to_string(number + 1) + " 0 R >>");
        object(number + 1, "<< /Length " + std::to_string(pages[i].size()) + " >>\nstream\n" +
                               pages[i] + "\nendstream");
    }

    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objectCount + 1) + "\n0000000000 65535 f \n";
    for (int n = 1; n <= objectCount; ++n) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n",
                      offsets[static_cast<std::size_t>(n)]);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(objectCount + 1) + " /Root " +
           std::to_string(kCatalog) + " 0 R /Info " + std::to_string(kInfo) +
           " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace tarvik
