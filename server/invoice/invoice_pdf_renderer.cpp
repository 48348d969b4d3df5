#include "invoice/invoice_pdf_renderer.h"

#include "invoice/invoice_html.h"
#include "invoice/invoice_qr.h"
#include "invoice/invoice_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <stdexcept>

namespace {

constexpr int kResolution = 300;
constexpr qreal kMarginMm = 15;
constexpr qreal kFooterMm = 8;
constexpr qreal kMmPerInch = 25.4;
// The tax agency's QR block at the top of the first page: "QR tributario:", the code (30 to 40 mm a side, here
// 35 at most, with at least the 2 mm quiet zone the tax agency's QR document asks around it) and "VERI*FACTU" under it.
// The invoice's text starts below it.
constexpr qreal kQrSideMm = 35;
constexpr qreal kQrLabelMm = 5;
constexpr qreal kQrQuietMm = 3;
constexpr qreal kQrBlockMm = kQrLabelMm + kQrQuietMm + kQrSideMm + kQrQuietMm + kQrLabelMm + kQrQuietMm;
constexpr qreal kTextPointSize = 9;

qreal devicePixels(qreal mm) {
    return mm / kMmPerInch * kResolution;
}

// Lengths in the text's own formats are in pixels of 96 per inch, which the layout scales to the writer's resolution.
qreal layoutPixels(qreal mm) {
    constexpr qreal kLayoutResolution = 96;
    return mm / kMmPerInch * kLayoutResolution;
}

QFont documentFont(qreal pointSize) {
    // DejaVu Sans is on every machine that runs the server (fonts-dejavu-core); it covers €, £ and Spanish letters.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    return font;
}

QString documentTitle(const InvoiceDocument& document) {
    const auto& texts = InvoiceTexts::of(document.language);
    return InvoiceHtml::title(document, texts) + QLatin1Char(' ') +
           (document.isFinal ? document.numberText() : QLatin1Char('#') + document.saleReference());
}

// Whole device pixels a module, so that neighbouring modules meet without seams.
void drawQrBlock(QPainter& painter, const QString& text, qreal width) {
    const auto modules = InvoiceQr::encode(text);
    const int module = static_cast<int>(devicePixels(kQrSideMm)) / modules.width;
    const qreal top = devicePixels(kQrLabelMm + kQrQuietMm);
    painter.save();
    painter.setFont(documentFont(kTextPointSize));
    painter.drawText(QRectF(0, 0, width, devicePixels(kQrLabelMm)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("QR tributario:"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int row = 0; row < modules.width; ++row) {
        // Runs of dark modules as one rectangle each.
        for (int column = 0; column < modules.width;) {
            if (!modules.at(row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < modules.width && modules.at(row, column)) {
                ++column;
            }
            painter.drawRect(
                QRect(start * module, static_cast<int>(top) + row * module, (column - start) * module, module));
        }
    }
    painter.setPen(Qt::black);
    const qreal below = top + modules.width * module + devicePixels(kQrQuietMm);
    painter.drawText(QRectF(0, below, width, devicePixels(kQrLabelMm)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("VERI*FACTU"));
    painter.restore();
}

} // namespace

QByteArray InvoicePdfRenderer::render(const InvoiceDocument& document) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::runtime_error("rendering a PDF needs a QGuiApplication");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    writer.setResolution(kResolution);
    writer.setTitle(documentTitle(document));
    writer.setCreator(QStringLiteral("tallyvane-server"));

    // Laid out for the writer itself, so that text is measured at the resolution it is drawn at.
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&writer);
    text.setDefaultFont(documentFont(kTextPointSize));
    text.setDocumentMargin(0);
    const qreal footer = kFooterMm / kMmPerInch * kResolution;
    const QSizeF page(writer.width(), writer.height() - footer);
    text.setPageSize(page);
    text.setHtml(InvoiceHtml::build(document));
    if (document.qrText) {
        auto frame = text.rootFrame()->frameFormat();
        frame.setTopMargin(layoutPixels(kQrBlockMm));
        text.rootFrame()->setFrameFormat(frame);
    }

    QPainter painter(&writer);
    const auto& texts = InvoiceTexts::of(document.language);
    const int pages = text.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -index * page.height());
        text.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
        if (index == 0 && document.qrText) {
            drawQrBlock(painter, *document.qrText, page.width());
        }
        painter.setFont(documentFont(7));
        painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                         texts.page.arg(index + 1).arg(pages));
    }
    painter.end();
    return bytes;
}
