#include "ui/screens/sales/sales_status_filter.h"

#include "l10n/app_localizations_resolver.h"

namespace {

const QString kPending = QStringLiteral("PENDING");

} // namespace

QList<SalesStatusFilter> salesStatusFilters() {
    return {SalesStatusFilter::all, SalesStatusFilter::facturas, SalesStatusFilter::albaranes};
}

SalesStatusQuery salesStatusQuery(SalesStatusFilter filter) {
    switch (filter) {
    case SalesStatusFilter::facturas:
        return {std::nullopt, kPending};
    case SalesStatusFilter::albaranes:
        return {kPending, std::nullopt};
    case SalesStatusFilter::all:
        break;
    }
    return {};
}

QString salesStatusFilterLabel(SalesStatusFilter filter) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (filter) {
    case SalesStatusFilter::facturas:
        return texts.salesFilterInvoices();
    case SalesStatusFilter::albaranes:
        return texts.salesFilterDeliveryNotes();
    case SalesStatusFilter::all:
        break;
    }
    return texts.salesFilterAll();
}
