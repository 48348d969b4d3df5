#include "ui/screens/selling/invoice_readiness.h"

#include "l10n/app_localizations.h"
#include "models/forms/seller_form_config.h"
#include "utils/helpers/currency_helper.h"

#include <cmath>

namespace {

const QString kEuro = QStringLiteral("EUR");

// Compared in cents: a total of 400.004 is no total at all, and 400.00 is within a limit of 400.
bool above(const JsonNumber& total, std::int64_t limitEuros) {
    return std::llround(total.toDouble() * 100) > limitEuros * 100;
}

} // namespace

std::optional<InvoiceObstacle> InvoiceReadiness::check(const std::optional<Workshop>& workshop,
                                                       const std::optional<QString>& clientTaxId,
                                                       const JsonNumber& total) {
    if (!workshop)
        return std::nullopt;
    if (!workshop->sellerMissing.isEmpty())
        return InvoiceObstacle{InvoiceObstacle::Kind::sellerIncomplete, workshop->sellerMissing, 0};
    const bool hasTaxId = clientTaxId && !clientTaxId->trimmed().isEmpty();
    // The limit is in euros; a workshop selling in another currency is refused an invoice for that reason instead.
    const std::optional<std::int64_t>& limit = workshop->simplifiedInvoiceLimit;
    if (!hasTaxId && limit && workshop->currency == kEuro && above(total, *limit))
        return InvoiceObstacle{InvoiceObstacle::Kind::overSimplifiedLimit, {}, *limit};
    return std::nullopt;
}

QString InvoiceReadiness::text(const InvoiceObstacle& obstacle, const AppLocalizations& texts) {
    if (obstacle.kind == InvoiceObstacle::Kind::overSimplifiedLimit)
        return texts.sellingOverSimplifiedLimit(
            CurrencyHelper::formatCurrency(static_cast<double>(obstacle.limit), kEuro).value_or(QString()));
    QStringList labels;
    for (const QString& key : obstacle.missing)
        labels.append(SellerFormConfig::fieldLabel(texts, key));
    return texts.sellerMissingNotice(labels.join(QStringLiteral(", ")));
}

QString InvoiceReadiness::actionLabel(const InvoiceObstacle& obstacle, const AppLocalizations& texts) {
    return obstacle.kind == InvoiceObstacle::Kind::overSimplifiedLimit ? texts.sellingChooseClient()
                                                                       : texts.sellerComplete();
}
