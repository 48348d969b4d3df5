#include "ui/screens/selling/selling_format.h"

#include "l10n/app_localizations_resolver.h"
#include "utils/helpers/currency_helper.h"

namespace {

constexpr qsizetype kShortIdLength = 8;

bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

} // namespace

QString SellingFormat::moneyOrTwoDecimals(double amount, const std::optional<QString>& currency) {
    return CurrencyHelper::formatCurrency(amount, currency).value_or(QString::number(amount, 'f', 2));
}

QString SellingFormat::moneyOrPlain(const JsonNumber& amount, const std::optional<QString>& currency) {
    return CurrencyHelper::formatCurrency(amount.toDouble(), currency).value_or(amount.toString());
}

QString SellingFormat::moneyOrDash(const JsonNumber& amount, const std::optional<QString>& currency) {
    return CurrencyHelper::formatCurrency(amount.toDouble(), currency).value_or(QStringLiteral("-"));
}

QString SellingFormat::clientLabel(const std::optional<QString>& clientName) {
    return isBlank(clientName) ? AppLocalizationsResolver::current().sellingSpotClient() : *clientName;
}

QString SellingFormat::clientBannerTitle(const std::optional<QString>& clientId,
                                         const std::optional<QString>& clientName) {
    if (!clientId || clientId->isEmpty())
        return AppLocalizationsResolver::current().sellingSpotClient();
    return clientLabel(clientName);
}

QString SellingFormat::shortSaleId(const std::optional<QString>& saleId) {
    const QString id = saleId.value_or(QString());
    return (id.size() > kShortIdLength ? id.right(kShortIdLength) : id).toUpper();
}
