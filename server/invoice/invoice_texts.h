#pragma once
// The words printed on invoices and delivery notes, in Spanish and English, and the choice of language from a
// request's Accept-Language header (Spanish unless English is preferred).

#include "invoice/invoice_document.h"

#include <QString>
#include <string_view>

struct InvoiceTexts {
    QString invoice;
    QString simplifiedInvoice;
    QString deliveryNote;
    QString notAnInvoice;
    QString number;
    QString date;
    QString sale;
    QString client;
    QString spotClient;
    QString taxId;
    QString phone;
    QString email;
    QString item;
    QString upc;
    QString quantity;
    QString unitPrice;
    QString subtotal;
    QString taxBase;
    QString vat;
    QString total;
    QString pricesIncludeVat;
    QString paymentMethod;
    QString notAvailable;
    QString notes;
    QString page; // "%1" the page, "%2" the page count
    QString rectifyingInvoice;
    QString rectifies;
    QString reason;
    QString returnOfGoods;
    QString refundMethod;

    static const InvoiceTexts& of(InvoiceLanguage language);
    // The name of a payment code in the language; a code it does not know is shown as it is.
    static QString paymentMethodName(const QString& code, InvoiceLanguage language);
    // The language of the highest-weighted "es" or "en" range of the header (with its q values); Spanish when the
    // header names neither.
    static InvoiceLanguage languageFor(std::string_view acceptLanguage);
};
