#pragma once
// What an invoice PDF shows, as plain values: who sells, to whom, what and for how much, and how it was paid.
// Money in minor units of the currency; prices include VAT.

#include "store/invoice_number.h"
#include "store/seller_identity.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class InvoiceLanguage { Spanish, English };

struct InvoiceClient {
    QString name;
    QString taxId;
    QStringList addressLines;
};

struct InvoiceLine {
    QString itemName;
    QString upc;
    qint64 quantity = 0;
    qint64 unitPrice = 0;
    qint64 subtotal = 0;
};

// The invoice a rectifying invoice rectifies, as it names it.
struct RectifiedInvoice {
    QString number;
    QDate date;
};

struct InvoiceDocument {
    InvoiceLanguage language = InvoiceLanguage::Spanish;
    QString workshopName;
    // Who issues it, when the workshop has given its identity; an issued invoice prints it as it was issued.
    std::optional<SellerIdentity> seller;
    // F1 (full), F2 (simplified), R1 or R5 (rectifying) for an issued invoice; none for a delivery note or an invoice
    // made final before there were kinds.
    std::optional<QString> kind;
    QString currency;
    qint64 vatBasisPoints = 0;
    // A final invoice is the tax document; a preliminary one is printed as a delivery note.
    bool isFinal = false;
    // "F", "T", "R" or "RT" for an issued invoice (InvoiceNumber).
    std::optional<QString> series;
    std::optional<qint64> year;
    std::optional<qint64> number;
    QString saleId;
    // The finalisation day of a final invoice, the sale's day otherwise, in the workshop's calendar.
    QDate date;
    // None for the spot client. A full invoice names its buyer as issued; a simplified one only the client's name.
    std::optional<InvoiceClient> client;
    std::vector<InvoiceLine> lines;
    qint64 total = 0;
    std::optional<QString> paymentMethod;
    std::optional<QString> notes;
    // A rectifying invoice names the invoice it rectifies; its lines, total and VAT are negative for goods taken
    // back, and its payment method is how the money went back.
    std::optional<RectifiedInvoice> rectifies;
    // What the tax agency's QR code of an issued invoice encodes (InvoiceQr); none for any other document.
    std::optional<QString> qrText;

    // "F2026-000001", or "2024-0007" for an invoice numbered before there were kinds; empty before it is numbered.
    QString numberText() const {
        if (!year || !number) {
            return {};
        }
        return InvoiceNumber{series, *year, *number}.text();
    }
    // The last eight characters of the sale id in capitals, as the till shows it.
    QString saleReference() const { return saleId.right(8).toUpper(); }
};
