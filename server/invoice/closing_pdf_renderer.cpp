#include "invoice/closing_pdf_renderer.h"

#include "invoice/closing_html.h"
#include "invoice/closing_texts.h"
#include "store/closing_store.h"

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
constexpr qreal kTextPointSize = 10;

} // namespace

QByteArray ClosingPdfRenderer::render(const ClosingRecord& closing, const WorkshopRecord& workshop,
                                      InvoiceLanguage language) {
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
    writer.setTitle(ClosingTexts::of(language).title + QLatin1Char(' ') + closing.day.toString(Qt::ISODate));
    writer.setCreator(QStringLiteral("tallyvane-server"));

    // Laid out for the writer itself, so that text is measured at the resolution it is drawn at.
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&writer);
    // DejaVu Sans is on every machine that runs the server (fonts-dejavu-core); it covers € and Spanish letters.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(kTextPointSize);
    text.setDefaultFont(font);
    text.setDocumentMargin(0);
    const QSizeF page(writer.width(), writer.height());
    text.setPageSize(page);
    text.setHtml(ClosingHtml::build(closing, workshop, language));

    QPainter painter(&writer);
    const int pages = text.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -index * page.height());
        text.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
    }
    painter.end();
    return bytes;
}
