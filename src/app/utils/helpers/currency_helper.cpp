#include "utils/helpers/currency_helper.h"

#include <QList>

namespace {

const QList<CurrencyInfo>& currencyTable() {
    static const QList<CurrencyInfo> table{
        {QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("Euro")},
        {QStringLiteral("GBP"), QStringLiteral("£"), QStringLiteral("British Pound")},
        {QStringLiteral("USD"), QStringLiteral("$"), QStringLiteral("US Dollar")},
    };
    return table;
}

} // namespace

std::optional<QString> CurrencyHelper::formatCurrency(double amount, const std::optional<QString>& isoCode) {
    const std::optional<QString> symbol = getCurrencySymbol(isoCode.value_or(QStringLiteral("EUR")));
    if (!symbol)
        return std::nullopt;
    // QString::number is locale-independent: a point, no grouping, rounded from the exact binary value.
    return *symbol + QString::number(amount, 'f', 2);
}

std::optional<CurrencyInfo> CurrencyHelper::getCurrency(const QString& isoCode) {
    const QString code = isoCode.toUpper();
    for (const CurrencyInfo& currency : currencyTable()) {
        if (currency.code == code)
            return currency;
    }
    return std::nullopt;
}

std::optional<QString> CurrencyHelper::getCurrencySymbol(const QString& isoCode) {
    const std::optional<CurrencyInfo> currency = getCurrency(isoCode);
    return currency ? std::optional<QString>(currency->symbol) : std::nullopt;
}

QString CurrencyHelper::getCurrencyName(const QString& isoCode, const AppLocalizations& texts) {
    const QString code = isoCode.toUpper();
    if (code == QLatin1String("USD"))
        return texts.currencyUsd();
    if (code == QLatin1String("EUR"))
        return texts.currencyEur();
    if (code == QLatin1String("GBP"))
        return texts.currencyGbp();
    return isoCode;
}

QStringList CurrencyHelper::availableIsoCodes() {
    QStringList codes;
    for (const CurrencyInfo& currency : currencyTable())
        codes.append(currency.code);
    codes.sort();
    return codes;
}
