#pragma once
// The words printed on a day's closing, in Spanish and English (the language chosen as for invoices).

#include "invoice/invoice_document.h"

#include <QString>

struct ClosingTexts {
    QString title;
    QString day;
    QString closedAt;
    QString closedBy;
    QString sales;
    QString refunds;
    QString cancelled;
    QString paymentMethod;
    QString noPaymentMethod;
    QString operations;
    QString amount;
    QString total;
    QString issued;
    QString tickets;
    QString invoices;
    QString first;
    QString last;
    QString vatBreakdown;
    QString rate;
    QString taxBase;
    QString vat;
    QString drawer;
    QString openingFloat;
    QString cashSales;
    QString cashRefunds;
    QString cashIn;
    QString cashOut;
    QString expected;
    QString counted;
    QString difference;
    QString notesAndCoins;
    QString denomination;
    QString count;
    QString none;

    static const ClosingTexts& of(InvoiceLanguage language);
};
