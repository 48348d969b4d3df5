#pragma once
// What an invoice PDF shows, as plain values: who sells, to whom, what and for how much, and how it was paid.
// Money in minor units of the currency; prices include VAT.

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

struct InvoiceDocument {
    InvoiceLanguage language = InvoiceLanguage::Spanish;
    QString workshopName;
    QString currency;
    qint64 vatBasisPoints = 0;
    // A final invoice is the tax document; a preliminary one is printed as a delivery note.
    bool isFinal = false;
    std::optional<qint64> year;
    std::optional<qint64> number;
    QString saleId;
    // The finalisation day of a final invoice, the sale's day otherwise, in the workshop's calendar.
    QDate date;
    // None for the spot client.
    std::optional<InvoiceClient> client;
    std::vector<InvoiceLine> lines;
    qint64 total = 0;
    std::optional<QString> paymentMethod;
    std::optional<QString> notes;

    // "2024-0007": the series year and the number within it; empty before the first finalisation.
    QString numberText() const {
        if (!year || !number) {
            return {};
        }
        return QStringLiteral("%1-%2").arg(*year).arg(*number, 4, 10, QLatin1Char('0'));
    }
    // The last eight characters of the sale id in capitals, as the till shows it.
    QString saleReference() const { return saleId.right(8).toUpper(); }
};
