#include "utils/helpers/payment_method_names.h"

#include "l10n/app_localizations_resolver.h"

QString localizeSellingPaymentMethod(const std::optional<QString>& code) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString key = code.value_or(QString()).trimmed().toLower();
    const auto has = [&key](const char* part) { return key.contains(QLatin1String(part)); };
    // Order matters: a cash receipt is also "cash", and a slip saved unpaid has no method at all.
    if (key.isEmpty())
        return texts.paymentCash();
    if (has("receipt"))
        return texts.paymentCashReceipt();
    if (has("cash"))
        return texts.paymentCash();
    if (has("card"))
        return texts.paymentCard();
    if (has("bank") || has("transfer"))
        return texts.paymentBankTransfer();
    if (has("cheque") || has("check"))
        return texts.paymentCheque();
    return *code;
}
