#include "ui/screens/sales/invoice_actions.h"

#include "l10n/app_localizations_resolver.h"

InvoiceState invoiceStateOf(bool isInvoiced, bool hasPreliminaryInvoice) {
    if (isInvoiced)
        return InvoiceState::finalInvoice;
    return hasPreliminaryInvoice ? InvoiceState::preliminary : InvoiceState::notInvoiced;
}

QString invoiceStateText(InvoiceState state) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (state) {
    case InvoiceState::finalInvoice:
        return texts.saleInvoiceStatusFinal();
    case InvoiceState::preliminary:
        return texts.saleInvoiceStatusPreliminary();
    case InvoiceState::notInvoiced:
        break;
    }
    return texts.saleInvoiceStatusNone();
}

char32_t invoiceStateGlyph(InvoiceState state) {
    switch (state) {
    case InvoiceState::finalInvoice:
        return InvoiceGlyph::checkCircle;
    case InvoiceState::preliminary:
        return InvoiceGlyph::clock;
    case InvoiceState::notInvoiced:
        break;
    }
    return InvoiceGlyph::circleX;
}

QList<InvoiceActionButton> InvoiceActions::build(const InvoiceFlags& flags) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const InvoiceActionButton viewPdf{texts.saleInvoiceViewPdf(), InvoiceGlyph::fileText, true,
                                      InvoiceOperation::viewInvoicePdf};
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
