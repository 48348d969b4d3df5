#pragma once
// The sales of the selected workshop, page by page in the backend's order, narrowed on the backend by a date range
// and by final invoices / delivery notes, and on the loaded page by a text search. Each row shows whether the sale
// is a final invoice or an albarán; choosing a row opens the sale's details.

#include "models/dto/sale_list_item.h"
#include "ui/screens/generic/paginated_fetch_screen.h"
#include "ui/screens/sales/sales_status_filter.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <optional>

class DateRangeSelector;
class QPushButton;

class ViewSalesScreen final : public PaginatedFetchScreen<SaleListItem> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewSalesScreen)

public:
    // `args.id` is the workshop id, `args.title` its name (both empty when none is selected).
    explicit ViewSalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    SalesStatusFilter statusFilter() const { return m_statusFilter; }
    const std::optional<QDate>& dateFrom() const { return m_dateFrom; }
    const std::optional<QDate>& dateTo() const { return m_dateTo; }

    // A different filter reloads from page 1; the current one again does nothing.
    void setStatusFilter(SalesStatusFilter filter);
    // Always reloads from page 1, even with the same dates.
    void onDateRangeChanged(std::optional<QDate> from, std::optional<QDate> to);
    void onSaleSelected(const SaleListItem& row);

    DateRangeSelector* dateRange() const;
    const QList<QPushButton*>& filterChips() const { return m_chips; }

protected:
    QCoro::Task<std::optional<PaginatedResponse<SaleListItem>>> fetchPage(std::int64_t page) override;
    bool searchPredicate(const SaleListItem& row, const QString& loweredQuery) const override;
    SearchableTable<SaleListItem>* buildTable() override;
    // The date range and the status chips above the table.
    QWidget* buildPageContent(SearchableTable<SaleListItem>* table) override;
    void refreshScreenContent() override;

private:
    QWidget* buildFilterChips();
    void showFilters();
    QWidget* buildSaleTypeChip(const SaleListItem& row) const;

    SalesStatusFilter m_statusFilter = SalesStatusFilter::all;
    std::optional<QDate> m_dateFrom;
    std::optional<QDate> m_dateTo;
    QPointer<DateRangeSelector> m_dateRange;
    QList<QPushButton*> m_chips;
};
