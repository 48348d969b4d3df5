#include "invoice/invoice_pdf_renderer.h"

#include "invoice/invoice_html.h"
#include "invoice/invoice_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <stdexcept>

namespace {

constexpr int kResolution = 300;
constexpr qreal kMarginMm = 15;
constexpr qreal kFooterMm = 8;
constexpr qreal kMmPerInch = 25.4;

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
    text.setDefaultFont(documentFont(9));
    text.setDocumentMargin(0);
    const qreal footer = kFooterMm / kMmPerInch * kResolution;
    const QSizeF page(writer.width(), writer.height() - footer);
    text.setPageSize(page);
    text.setHtml(InvoiceHtml::build(document));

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
        painter.setFont(documentFont(7));
        painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                         texts.page.arg(index + 1).arg(pages));
    }
    painter.end();
    return bytes;
}
