#pragma once
// One issue of an invoice: its kind, its number in the seller's series, its day, its amounts, and the seller and
// buyer as the invoice prints them, kept as they were when it was issued. Turned back to preliminary, the issue is
// cancelled and stays; made final again, the invoice gets a new issue with a new number.

#include "store/seller_identity.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The buyer a full invoice names.
struct InvoiceBuyer {
    QString name;
    QString taxId;
    // ISO 3166 code of a buyer outside Spain, whose tax id is not a NIF; none for a Spanish one.
    std::optional<QString> country;
    QStringList addressLines;
};

struct InvoiceIssue {
    QString id;
    QString invoiceId;
    // F1 (full), F2 (simplified), or the rectifying kinds R1 (of a full invoice) and R5 (of a simplified one).
    QString kind;
    // "F", "T", "R" (R1) or "RT" (R5).
    QString series;
    qint64 year = 0;
    qint64 number = 0;
    QDate issueDate;
    qint64 total = 0;
    qint64 vat = 0;
    // Complete, with its tax id.
    SellerIdentity seller;
    // Only a full invoice names its buyer.
    std::optional<InvoiceBuyer> buyer;
    qint64 issuedAtMs = 0;
    std::optional<qint64> cancelledAtMs;
    // The issue a rectifying invoice rectifies.
    std::optional<QString> rectifiedIssueId;

    // "F2026-000001"
    QString numberText() const;
    const QString& sellerTaxId() const { return *seller.taxId; }
};
