#include "ui/screens/sales/view_sales_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/sale_service.h"
#include "ui/components/selectors/date_range_selector.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/sales/sale_document_badge.h"
#include "ui/screens/sales/sale_row_texts.h"
#include "ui/screens/sales/sales_document_filter.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/theme/app_theme.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/filter_helper.h"

#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;

SaleDocument documentOf(const SaleListItem& row) {
    return classifySale(SaleDocumentFacts::of(row));
}

QList<SearchableTableFilterChip<SaleListItem>> documentChips() {
    QList<SearchableTableFilterChip<SaleListItem>> chips;
    for (const SalesDocumentFilter filter : salesDocumentFilters())
        chips.append({salesDocumentFilterLabel(filter),
                      [filter](const SaleListItem& row) { return salesDocumentFilterKeeps(filter, documentOf(row)); }});
    return chips;
}

} // namespace

ViewSalesScreen::ViewSalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : PaginatedFetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("viewSalesScreen"));
}

void ViewSalesScreen::onDateRangeChanged(std::optional<QDate> from, std::optional<QDate> to) {
    setScreenState([this, &from, &to] {
        m_dateFrom = from;
        m_dateTo = to;
    });
    loadPaginatedData(true);
}

void ViewSalesScreen::onSaleSelected(const SaleListItem& row) {
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(
            SalesRouteNames::details,
            std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().saleDetailsTitle(), row.saleId));
}

QCoro::Task<std::optional<PaginatedResponse<SaleListItem>>> ViewSalesScreen::fetchPage(std::int64_t page,
                                                                                       QString search) {
    std::optional<SalesListResponse> result = co_await SaleService::instance().getSalesList(
        args().id.value_or(QString()), page, m_dateFrom, m_dateTo, std::nullopt, std::nullopt, std::move(search));
    if (!result)
        co_return std::nullopt;
    co_return PaginatedResponse<SaleListItem>{std::move(result->data), result->pagination};
}

bool ViewSalesScreen::searchPredicate(const SaleListItem& row, const QString& foldedQuery) const {
    QList<FilterHelper<SaleListItem>::Extractor> extractors;
    for (int field = 0; field < 4; ++field)
        extractors.append([field](const SaleListItem& item) { return saleSearchTexts(item).at(field); });
    return FilterHelper<SaleListItem>::createMultiFieldPredicate(extractors)(row, foldedQuery);
}

SearchableTable<SaleListItem>* ViewSalesScreen::buildTable() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* table = new SearchableTable<SaleListItem>(
        {texts.salesColumnDate(), texts.salesColumnClient(), texts.salesColumnTotal()},
        {[](const SaleListItem& row) { return saleDateText(row.date); },
         [](const SaleListItem& row) { return saleClientText(row.clientName); },
         [](const SaleListItem& row) { return formatSaleMoney(row.totalAmount, row.currency); }});
    table->setObjectName(QStringLiteral("salesTable"));
    table->setSearchHint(texts.salesSearchHint());
    table->setEmptyText(texts.noEntityFound(ErrorMessages::entitySales()));
    table->setOnRowTap([this](const SaleListItem& row) { onSaleSelected(row); });
    table->setTrailingColumn(
        texts.salesColumnType(),
        [](const SaleListItem& row) { return saleDocumentText(documentOf(row), row.invoiceNumber); },
        [](const SaleListItem& row) { return new SaleDocumentBadge(documentOf(row), row.invoiceNumber); });
    table->setFilterChips(documentChips());
    return table;
}

QWidget* ViewSalesScreen::buildPageContent(SearchableTable<SaleListItem>* table) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("viewSalesContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(AppTheme::spacing * 1.5);

    m_dateRange = new DateRangeSelector;
    m_dateRange->setObjectName(QStringLiteral("salesDateRange"));
    connect(m_dateRange, &DateRangeSelector::rangeChanged, this,
            [this](std::optional<QDate> from, std::optional<QDate> to) { onDateRangeChanged(from, to); });
    column->addWidget(m_dateRange, 0, Qt::AlignRight);
    column->addWidget(table, 1);
    m_dateRange->setRange(m_dateFrom, m_dateTo);
    return content;
}

void ViewSalesScreen::refreshScreenContent() {
    if (m_dateRange)
        m_dateRange->setRange(m_dateFrom, m_dateTo);
    PaginatedFetchScreen::refreshScreenContent();
}

void ViewSalesScreen::didPopNext() {
    PaginatedFetchScreen::didPopNext();
    if (table())
        loadPaginatedData();
}

DateRangeSelector* ViewSalesScreen::dateRange() const {
    return m_dateRange;
}
