/*
 * Turns the codes of a sale and its invoice into one of four documents, then gives each document
 * its localized word, its text with a number, and its icon and colours. Both `of` overloads fill
 * the same SaleDocumentFacts, so classifySale treats a list row and a loaded sale alike; a row
 * just never has a record state. classifySale reads only the facts it is given, so the same codes
 * always give the same document.
 */
#include "ui/screens/sales/sale_document.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

namespace {

// The codes the facts are compared against. The two cancelled constants hold the same text but are
// matched against different fields: the billing record state and the sale status.
const QString kFinal = QStringLiteral("FINAL");
const QString kPreliminary = QStringLiteral("PRELIMINAR");
const QString kSimplified = QStringLiteral("F2");
const QString kRecordCancelled = QStringLiteral("CANCELLED");
const QString kSaleCancelled = QStringLiteral("CANCELLED");
const QString kSaleRefunded = QStringLiteral("REFUNDED");

} // namespace

SaleDocumentFacts SaleDocumentFacts::of(const SaleListItem& row) {
    // The list carries no record state: a preliminary invoice that has a number was issued and turned back.
    return {row.status, row.invoiceStatus, row.invoiceKind, row.invoiceNumber, std::nullopt};
}

SaleDocumentFacts SaleDocumentFacts::of(const SaleDetails& details) {
    const std::optional<InvoiceInfo> invoice = details.invoice();
    // Without an invoice every invoice fact is empty, so classifySale can only answer albarán or
    // anulada, depending on the sale status alone.
    if (!invoice)
        return {details.sale.status, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    return {details.sale.status, invoice->status, invoice->kind, invoice->seriesNumber, invoice->recordState};
}

SaleDocument classifySale(const SaleDocumentFacts& facts) {
    // An issued invoice stands whatever became of the sale: only turning it back cancels it with the tax agency.
    // Invoices issued before there were kinds were full invoices.
    if (facts.invoiceStatus == kFinal)
        return facts.invoiceKind == kSimplified ? SaleDocument::facturaSimplificada : SaleDocument::factura;
    // A preliminary invoice counts as turned back when it carries any series number. With no
    // number on a PAID sale it stays an albarán; with a number it becomes anulada.
    const bool turnedBack =
        facts.recordState == kRecordCancelled || (facts.invoiceStatus == kPreliminary && facts.invoiceNumber);
    // A sale that takes no invoice and has none issued also reads as anulada, so a cancelled sale
    // with only a preliminary invoice lands here.
    return turnedBack || saleTakesNoInvoice(facts.saleStatus) ? SaleDocument::anulada : SaleDocument::albaran;
}

bool saleTakesNoInvoice(const QString& saleStatus) {
    return saleStatus == kSaleCancelled || saleStatus == kSaleRefunded;
}

QString saleDocumentLabel(SaleDocument document) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (document) {
    case SaleDocument::factura:
        return texts.salesBadgeInvoice();
    case SaleDocument::facturaSimplificada:
        return texts.salesBadgeSimplifiedInvoice();
    case SaleDocument::anulada:
        return texts.salesBadgeCancelled();
    case SaleDocument::albaran:
        // Albarán breaks out of the switch to share the fallback return after it, so every path
        // returns a word.
        break;
    }
    return texts.salesBadgeDeliveryNote();
}

QString saleDocumentText(SaleDocument document, const std::optional<QString>& number) {
    const QString label = saleDocumentLabel(document);
    // An empty number counts as none, giving the bare label with no trailing space.
    return number && !number->isEmpty() ? label + u' ' + *number : label;
}

SaleDocumentLook saleDocumentLook(SaleDocument document) {
    switch (document) {
    case SaleDocument::factura:
        return {LucideGlyph::fileCheck, AppTheme::documentInvoiceBackground, AppTheme::documentInvoiceText};
    case SaleDocument::facturaSimplificada:
        return {LucideGlyph::receipt, AppTheme::documentSimplifiedBackground, AppTheme::documentSimplifiedText};
    case SaleDocument::anulada:
        return {LucideGlyph::ban, AppTheme::documentCancelledBackground, AppTheme::documentCancelledText};
    // As in saleDocumentLabel, albarán shares the fallback look after the switch.
    case SaleDocument::albaran:
        break;
    }
    return {LucideGlyph::clipboardList, AppTheme::documentDeliveryNoteBackground, AppTheme::documentDeliveryNoteText};
}
