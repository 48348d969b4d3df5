/*
 * Turns the printer's page range into 0-based document pages, renders each page to an image at the
 * printer's resolution but no more than 300 DPI, and draws it centred and fitted in the painter's
 * viewport. printPdfPages repeats the whole range once per copy when the printer cannot make
 * copies itself.
 */
#include "pdf_page_printing.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <algorithm>
#include <optional>

namespace {

// A page rendered at a printer's full 1200 DPI would take hundreds of megabytes; 300 DPI is print quality.
constexpr int maxRenderDpi = 300;
constexpr double pointsPerInch = 72.0;

struct PageSpan {
    int first = 0;
    int last = 0;
};

std::optional<PageSpan> pagesToPrint(const QPrinter& printer, int pageCount) {
    if (pageCount <= 0) {
        return std::nullopt;
    }
    // A fromPage of 0 means no range was picked, so the whole document is printed.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() == 0) {
        return PageSpan{0, pageCount - 1};
    }
    // Converts from 1-based to 0-based and clips to the document: 10 pages with range 3 to 12
    // gives pages 2 to 9; range 12 to 15 gives first 11, last 9, which is refused below.
    const PageSpan span{std::max(printer.fromPage(), 1) - 1, std::min(printer.toPage(), pageCount) - 1};
    if (span.first > span.last) {
        return std::nullopt;
    }
    return span;
}

void drawPage(QPdfDocument& document, int page, QPainter& painter, int dpi) {
    // Page size in points times dpi / 72: an A4 page of 595 x 842 points at 300 DPI renders at
    // 2479 x 3508 pixels.
    const QSize imageSize = (document.pagePointSize(page) * dpi / pointsPerInch).toSize();
    const QImage image = document.render(page, imageSize);
    const QRect area = painter.viewport();
    QRect target(QPoint(), imageSize.scaled(area.size(), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    painter.drawImage(target, image);
}

} // namespace

bool printPdfPages(QPdfDocument& document, QPrinter& printer) {
    const std::optional<PageSpan> span = pagesToPrint(printer, document.pageCount());
    if (!span) {
        return false;
    }
    // When the driver makes the copies, the range is sent only once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    const int dpi = std::min(printer.resolution(), maxRenderDpi);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = span->first; page <= span->last; ++page) {
            // Every page but the very first opens a new sheet, including the first page of each
            // later copy.
            if (!firstPage && !printer.newPage()) {
                return false;
            }
            firstPage = false;
            drawPage(document, page, painter, dpi);
        }
    }
    return painter.end();
}
