#pragma once
// A day's closing as rich text for QTextDocument, every value escaped: the sales and refunds by payment method, the
// documents issued, the VAT breakdown and the drawer's cash, expected against counted.

#include "invoice/invoice_document.h"

#include <QString>

struct ClosingRecord;
struct ClosingTexts;
struct WorkshopRecord;

class ClosingHtml final {
public:
    static QString build(const ClosingRecord& closing, const WorkshopRecord& workshop, InvoiceLanguage language);

private:
    static QString heading(const ClosingRecord& closing, const WorkshopRecord& workshop, const ClosingTexts& texts);
    static QString methods(const ClosingRecord& closing, const ClosingTexts& texts, InvoiceLanguage language);
    static QString issued(const ClosingRecord& closing, const ClosingTexts& texts);
    static QString vat(const ClosingRecord& closing, const ClosingTexts& texts);
    static QString drawer(const ClosingRecord& closing, const ClosingTexts& texts);
    static QString notesAndCoins(const ClosingRecord& closing, const ClosingTexts& texts);
};
