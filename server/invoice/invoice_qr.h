#pragma once
// The tax agency's QR code of an issued invoice (its QR document, Orden HAC/1177/2024 art. 20): the URL of the
// agency's validation service with the issuer's NIF, the invoice number, its date and its total, encoded as an
// ISO/IEC 18004 symbol at error correction level M.

#include <QDate>
#include <QString>
#include <vector>

class InvoiceQr final {
public:
    static const QString kValidationUrl;

    // https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR?nif=…&numserie=…&fecha=dd-mm-yyyy&importe=123.45
    static QString url(const QString& sellerTaxId, const QString& number, const QDate& issueDate, qint64 total);

    // The symbol's modules row by row, true where dark; `width` modules a side, without the quiet zone.
    struct Modules {
        int width = 0;
        std::vector<bool> dark;

        bool at(int row, int column) const { return dark[static_cast<std::size_t>(row * width + column)]; }
    };
    // Throws std::runtime_error when the text can not be encoded.
    static Modules encode(const QString& text);
};
