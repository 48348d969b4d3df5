#pragma once
// The code sets that sales, clients and invoices share with the client application.

#include <QString>
#include <QStringList>

class SaleCodes final {
public:
    static const QStringList& saleStatuses() {
        static const QStringList codes = {QStringLiteral("PENDING"),   QStringLiteral("CONFIRMED"),
                                          QStringLiteral("PAID"),      QStringLiteral("FULFILLED"),
                                          QStringLiteral("CANCELLED"), QStringLiteral("REFUNDED")};
        return codes;
    }
    static const QStringList& paymentMethods() {
        static const QStringList codes = {QStringLiteral("CASH"), QStringLiteral("CARD"),
                                          QStringLiteral("CASH_RECEIPT"), QStringLiteral("BANK_TRANSFER"),
                                          QStringLiteral("CHEQUE")};
        return codes;
    }
    // The sales whose money was taken: the takings of a day, the closing's sales and the overview's figures.
    static const QStringList& takings() {
        static const QStringList codes = {QStringLiteral("PAID"), QStringLiteral("FULFILLED")};
        return codes;
    }
    static QString cash() { return QStringLiteral("CASH"); }
    static QString paid() { return QStringLiteral("PAID"); }
    static QString cancelled() { return QStringLiteral("CANCELLED"); }
    static QString refunded() { return QStringLiteral("REFUNDED"); }
    static QString invoiceFinal() { return QStringLiteral("FINAL"); }
    static QString invoicePreliminary() { return QStringLiteral("PRELIMINAR"); }
    static QString invoiceStandard() { return QStringLiteral("STANDARD"); }
    // The tax agency's kinds (TipoFactura): a full invoice naming the buyer, and a simplified one.
    static QString fullInvoice() { return QStringLiteral("F1"); }
    static QString simplifiedInvoice() { return QStringLiteral("F2"); }
    // Rectifying invoices (TipoFactura): of a full invoice, and of a simplified one.
    static QString rectifyingFull() { return QStringLiteral("R1"); }
    static QString rectifyingSimplified() { return QStringLiteral("R5"); }
    // The state of an issued invoice's latest billing record.
    static QString recordIssued() { return QStringLiteral("ISSUED"); }
    static QString recordCancelled() { return QStringLiteral("CANCELLED"); }
};
