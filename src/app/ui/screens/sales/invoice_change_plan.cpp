#include "ui/screens/sales/invoice_change_plan.h"

#include "l10n/app_localizations_resolver.h"

namespace {

const QString kFinal = QStringLiteral("FINAL");
const QString kPreliminary = QStringLiteral("PRELIMINAR");

} // namespace

InvoiceChangePlan planGenerateInvoice(bool hasInvoice) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    return {texts.saleInvoiceGenerate(), texts.saleInvoiceGenerateQuestion(), !hasInvoice, kFinal,
            texts.saleInvoiceGenerated()};
}

InvoiceChangePlan planGeneratePreliminaryInvoice(bool hasInvoice) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    return {texts.saleInvoiceGeneratePreliminary(), texts.saleInvoiceGeneratePreliminaryQuestion(), !hasInvoice,
            hasInvoice ? std::optional<QString>(kPreliminary) : std::nullopt, texts.saleInvoicePreliminaryGenerated()};
}

InvoiceChangePlan planToggleInvoiceStatus(bool isInvoiced) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (isInvoiced)
        return {texts.saleInvoiceRevert(), texts.saleInvoiceRevertQuestion(), false, kPreliminary,
                texts.saleInvoiceReverted()};
    return {texts.saleInvoiceAgain(), texts.saleInvoiceAgainQuestion(), false, kFinal, texts.saleInvoiceRegenerated()};
}
