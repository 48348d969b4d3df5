#pragma once
// Turns text into the bytes of a receipt printer's single-byte character table through iconv. Every character
// becomes printable bytes of that table: controls become spaces (a name from the catalogue can not smuggle a printer
// command in), and a character the table lacks becomes its closest plain form, or "?", never UTF-8. Should iconv lack
// the table, only ASCII goes out.

#include "models/receipt/receipt_printer_settings.h"

#include <QByteArray>
#include <QString>

#include <iconv.h>

class CodePageEncoder final {
public:
    explicit CodePageEncoder(PrinterCodePage codePage);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    // One byte per printed column.
    QByteArray encode(const QString& text) const;

    // glibc's names of the tables: "IBM858" and "CP1252".
    static const char* iconvName(PrinterCodePage codePage);

private:
    bool appendMapped(QByteArray& out, char32_t codePoint) const;
    void appendReplacement(QByteArray& out, char32_t codePoint) const;

    iconv_t m_iconv;
};
