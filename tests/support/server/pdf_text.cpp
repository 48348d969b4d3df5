#include "server/pdf_text.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>

QStringList PdfText::pages(const QByteArray& pdf) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument reader;
    reader.load(&buffer);
    QStringList pages;
    if (reader.status() != QPdfDocument::Status::Ready) {
        return pages;
    }
    for (int page = 0; page < reader.pageCount(); ++page) {
        pages << reader.getAllText(page).text().simplified();
    }
    return pages;
}
