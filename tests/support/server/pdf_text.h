#pragma once
// Reads a PDF back with QtPdf for tests: the text of each page, with runs of white space made single spaces.

#include <QByteArray>
#include <QStringList>

class PdfText final {
public:
    // Empty when the bytes are not a PDF that QtPdf can open.
    static QStringList pages(const QByteArray& pdf);
};
