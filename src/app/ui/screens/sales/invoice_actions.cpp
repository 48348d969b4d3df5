#include "ui/screens/sales/invoice_actions.h"

#include "l10n/app_localizations_resolver.h"

QList<InvoiceActionButton> InvoiceActions::build(const InvoiceFlags& flags) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const InvoiceActionButton viewPdf{texts.saleInvoiceViewPdf(), InvoiceGlyph::fileText, true,
                                      InvoiceOperation::viewInvoicePdf};
    if (flags.saleTakesNoInvoice) {
        if (flags.isInvoiced || flags.hasPreliminaryInvoice)
            return {viewPdf};
        return {};
    }
    if (flags.isInvoiced)
        return {viewPdf, {texts.saleInvoiceRevert(), InvoiceGlyph::undo, false, InvoiceOperation::toggleInvoiceStatus}};
    if (flags.hasPreliminaryInvoice) {
        QList<InvoiceActionButton> buttons{viewPdf};
        if (flags.canEditNotes)
            buttons.append(
                {texts.saleInvoiceEditNotes(), InvoiceGlyph::edit, false, InvoiceOperation::editDescription});
        buttons.append({texts.saleInvoiceAgain(), InvoiceGlyph::receipt, false, InvoiceOperation::toggleInvoiceStatus});
        return buttons;
    }
    return {{texts.saleInvoiceGenerate(), InvoiceGlyph::receipt, true, InvoiceOperation::generateInvoice},
            {texts.saleInvoiceGeneratePreliminary(), InvoiceGlyph::receiptText, false,
             InvoiceOperation::generatePreliminaryInvoice}};
}
