#pragma once
// The status filter of the sales list: all sales, final invoices (every sale that is not pending) or delivery notes
// (the pending sales saved as an albarán). The filter runs on the backend as "status" / "status_not".

#include <QList>
#include <QString>

#include <optional>

enum class SalesStatusFilter { all, facturas, albaranes };

struct SalesStatusQuery {
    std::optional<QString> status;
    std::optional<QString> excludedStatus;

    friend bool operator==(const SalesStatusQuery&, const SalesStatusQuery&) = default;
};

// In the order the chips show them.
QList<SalesStatusFilter> salesStatusFilters();
SalesStatusQuery salesStatusQuery(SalesStatusFilter filter);
// The chip's label in the current language.
QString salesStatusFilterLabel(SalesStatusFilter filter);
