#pragma once
// The invoice or delivery note as rich text for QTextDocument: every value from the document is escaped, so a name
// or a note is always printed as text and never read as markup.

#include "invoice/invoice_document.h"

#include <QString>

struct InvoiceTexts;

class InvoiceHtml final {
public:
    static QString build(const InvoiceDocument& document);
    // "Factura", "Factura simplificada", "Factura rectificativa" or "Albarán" in the document's language.
    static QString title(const InvoiceDocument& document, const InvoiceTexts& texts);

private:
    static QString heading(const InvoiceDocument& document, const InvoiceTexts& texts);
    static QString sellerBlock(const InvoiceDocument& document, const InvoiceTexts& texts);
    static QString clientBlock(const InvoiceDocument& document, const InvoiceTexts& texts);
    static QString linesTable(const InvoiceDocument& document, const InvoiceTexts& texts);
    static QString totals(const InvoiceDocument& document, const InvoiceTexts& texts);
    static QString paymentAndNotes(const InvoiceDocument& document, const InvoiceTexts& texts);
};
