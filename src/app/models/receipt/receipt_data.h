#pragma once
// What a printed receipt says: the simplified invoice in ticket form, or the summary of a full invoice. Amounts are
// integer minor units of `currency`; VAT rates are basis points (2100 is 21 %).

#include "models/dto/seller.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct ReceiptLine {
    QString description;
    qint64 quantity = 1;
    qint64 unitPrice = 0;
    qint64 amount = 0;

    friend bool operator==(const ReceiptLine&, const ReceiptLine&) = default;
};

struct ReceiptVatRow {
    qint64 rateBasisPoints = 0;
    qint64 base = 0;
    qint64 vat = 0;

    friend bool operator==(const ReceiptVatRow&, const ReceiptVatRow&) = default;
};

struct ReceiptBuyer {
    QString name;
    QString taxId;

    friend bool operator==(const ReceiptBuyer&, const ReceiptBuyer&) = default;
};

struct ReceiptData {
    Seller seller;
    // "F2" simplified, "F1" full; a full invoice's receipt is its summary and names the buyer.
    QString kind = QStringLiteral("F2");
    QString number;
    QDateTime issuedAt;
    std::optional<ReceiptBuyer> buyer;
    QList<ReceiptLine> lines;
    QList<ReceiptVatRow> vat;
    qint64 total = 0;
    QString currency = QStringLiteral("EUR");
    // The backend's code: "CASH", "CARD", "CASH_RECEIPT", "BANK_TRANSFER", "CHEQUE".
    QString paymentMethod;
    // What the customer handed over, for cash; the change is what it exceeds the total by.
    std::optional<qint64> tendered;
    // The tax agency's validation URL, percent-encoded; none prints no code.
    QString qrUrl;

    bool paidInCash() const { return paymentMethod == QStringLiteral("CASH"); }
    std::optional<qint64> change() const {
        if (!tendered || *tendered < total)
            return std::nullopt;
        return *tendered - total;
    }

    friend bool operator==(const ReceiptData&, const ReceiptData&) = default;
};
