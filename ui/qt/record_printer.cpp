#include "ui/qt/record_printer.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "logic/panels_layout.h"
#include "report/panels_pdf.h"

namespace tarvik {

namespace {
// Pages are drawn at the printer's resolution up to this: finer than a laser prints text, and
// a page's image stays near 35 MB.
constexpr int kMostDotsPerInch = 300;
}  // namespace

bool PrintRecord(QPrinter& printer, const PanelsSheet& sheet, std::string_view date) {
    // The pages are laid out on US Letter with their own margins: the whole sheet of paper is
    // drawn on, scaled to fit other paper.
    printer.setFullPage(true);
    QPainter painter;
    bool started = false;
    const double dpi = std::min(printer.resolution(), kMostDotsPerInch);
    const bool drawn = DrawPanelsPages(
        sheet, date, kPanelsCaption, dpi, [&](const PageImage& page, int index, int) {
            if (index == 0) {
                started = painter.begin(&printer);
            } else if (started) {
                printer.newPage();
            }
            if (!started) return;
            const QImage image(page.pixels, page.width, page.height, page.stride,
                               QImage::Format_ARGB32_Premultiplied);
            const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
            const double scale = std::min(paper.width() / page.width, paper.height() / page.height);
            const QSizeF size(page.width * scale, page.height * scale);
            painter.drawImage(
                QRectF(paper.topLeft() + QPointF((paper.width() - size.width()) / 2,
                                                 (paper.height() - size.height()) / 2),
                       size),
                image);
        });
    if (started) painter.end();
    return drawn && started;
}

bool PrintRecordWithDialog(QWidget* parent, const PanelsSheet& sheet, std::string_view date) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print the fault current record"));
    if (dialog.exec() != QDialog::Accepted) return false;
    return PrintRecord(printer, sheet, date);
}

}  // namespace tarvik
