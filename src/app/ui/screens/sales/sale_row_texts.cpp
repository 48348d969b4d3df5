/*
 * Turns sale fields into display text: the client, money, the date, the texts a list search
 * matches, and localized status and payment codes. Each function reads the current localization
 * when it is called, so the texts follow the language in use at that moment.
 */
#include "ui/screens/sales/sale_row_texts.h"

#include "l10n/app_localizations_resolver.h"
#include "utils/helpers/currency_helper.h"
#include "utils/helpers/date_format.h"

QString saleClientText(const std::optional<QString>& clientName) {
    // Only a missing name gives the no-client text; a present but empty name is returned as it is.
    return clientName ? *clientName : AppLocalizationsResolver::current().salesNoClient();
}

QString formatSaleMoney(const JsonNumber& amount, const QString& currency) {
    const double value = amount.toDouble();
    // When CurrencyHelper gives no text, the amount falls back to two decimals without a symbol,
    // so 12.5 becomes "12.50".
    return CurrencyHelper::formatCurrency(value, currency).value_or(QString::number(value, 'f', 2));
}

QString saleDateText(const QDateTime& date) {
    return formatShortDate(date.date());
}

QStringList saleSearchTexts(const SaleListItem& row) {
    // The total is matched as the JsonNumber's own string, not as formatted money, next to the
    // client text, the currency code and the short date.
    return {saleClientText(row.clientName), row.totalAmount.toString(), row.currency, saleDateText(row.date)};
}

QString localizeSaleStatus(const QString& code) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (code == QStringLiteral("PENDING"))
        return texts.saleStatusPending();
    if (code == QStringLiteral("CONFIRMED"))
        return texts.saleStatusConfirmed();
    if (code == QStringLiteral("PAID"))
        return texts.saleStatusPaid();
    if (code == QStringLiteral("FULFILLED"))
        return texts.saleStatusFulfilled();
    if (code == QStringLiteral("CANCELLED"))
        return texts.saleStatusCancelled();
    if (code == QStringLiteral("REFUNDED"))
        return texts.saleStatusRefunded();
    // Unknown status codes are shown as they arrive rather than hidden.
    return code;
}

QString localizePaymentMethod(const std::optional<QString>& code) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    // A missing or empty code gives the not-available text. Any other unknown code is returned
    // raw.
    if (!code || code->isEmpty())
        return texts.saleNotAvailable();
    if (*code == QStringLiteral("CASH"))
        return texts.paymentCash();
    if (*code == QStringLiteral("CARD"))
        return texts.paymentCard();
    if (*code == QStringLiteral("BANK_TRANSFER"))
        return texts.paymentBankTransfer();
    if (*code == QStringLiteral("CASH_RECEIPT"))
        return texts.paymentCashReceipt();
    if (*code == QStringLiteral("CHEQUE"))
        return texts.paymentCheque();
    return *code;
}
