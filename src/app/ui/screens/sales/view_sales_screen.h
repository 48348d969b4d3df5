#pragma once
// The sales of the selected workshop, page by page in the backend's order, narrowed on the backend by a date range
// and by the search of their client's name (the loaded page narrows at once by client, total, currency and date
// while the backend's search is on its way), and on the loaded page by the chips of its documents (invoices,
// albaranes, anuladas). Each row shows its document and invoice number; choosing a row opens the sale's details, and
// coming back from them loads the page again, since an invoice may have changed there.

#include "models/dto/sale_list_item.h"
#include "ui/screens/generic/paginated_fetch_screen.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <optional>

class DateRangeSelector;

class ViewSalesScreen final : public PaginatedFetchScreen<SaleListItem> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewSalesScreen)

public:
    // `args.id` is the workshop id, `args.title` its name (both empty when none is selected).
    explicit ViewSalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    const std::optional<QDate>& dateFrom() const { return m_dateFrom; }
    const std::optional<QDate>& dateTo() const { return m_dateTo; }

    // Always reloads from page 1, even with the same dates.
    void onDateRangeChanged(std::optional<QDate> from, std::optional<QDate> to);
    void onSaleSelected(const SaleListItem& row);

    DateRangeSelector* dateRange() const;

protected:
    QCoro::Task<std::optional<PaginatedResponse<SaleListItem>>> fetchPage(std::int64_t page, QString search) override;
    bool searchPredicate(const SaleListItem& row, const QString& foldedQuery) const override;
    SearchableTable<SaleListItem>* buildTable() override;
    // The date range above the table.
    QWidget* buildPageContent(SearchableTable<SaleListItem>* table) override;
    void refreshScreenContent() override;
    void didPopNext() override;

private:
    std::optional<QDate> m_dateFrom;
    std::optional<QDate> m_dateTo;
    QPointer<DateRangeSelector> m_dateRange;
};
