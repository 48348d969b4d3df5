/*
 * Builds the table of payment options in the current language and picks the option a payment
 * section starts with. The table is made anew on each call, so its labels follow the language in
 * use at that moment. prominentConfig only reads the list it is given and returns a copy of one of
 * its entries.
 */
#include "ui/screens/selling/payment_option_config.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/lucide_icons.h"

namespace {

const QString kPaid = QStringLiteral("PAID");
const QString kPending = QStringLiteral("PENDING");

} // namespace

QList<PaymentOptionConfig> getPaymentOptionConfigs() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    return {
        {texts.paymentCash(), QStringLiteral("CASH"), kPaid, LucideGlyph::banknote, true},
        {texts.paymentCard(), QStringLiteral("CARD"), kPaid, LucideGlyph::creditCard, true},
        {texts.paymentCashReceipt(), QStringLiteral("CASH_RECEIPT"), kPaid, LucideGlyph::receipt, true},
        {texts.paymentBankTransfer(), QStringLiteral("BANK_TRANSFER"), kPaid, LucideGlyph::landmark, true},
        {texts.sellingSaveAsSlip(), std::nullopt, kPending, LucideGlyph::receiptText, false},
    };
}

std::optional<PaymentOptionConfig> prominentConfig(const QList<PaymentOptionConfig>& options,
                                                   const std::optional<QString>& preferredPaymentMethod) {
    // The preference is only looked for when one is set; otherwise the albarán, whose method is
    // also none, would match an empty preference.
    if (preferredPaymentMethod)
        for (const PaymentOptionConfig& option : options)
            if (option.paymentMethod == preferredPaymentMethod)
                return option;
    // With the table above, cash is the first primary option, so it is chosen whenever the
    // preference matches nothing.
    for (const PaymentOptionConfig& option : options)
        if (option.isPrimary)
            return option;
    if (options.isEmpty())
        return std::nullopt;
    return options.first();
}
