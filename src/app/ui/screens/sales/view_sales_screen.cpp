#include "ui/screens/sales/view_sales_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/sale_service.h"
#include "ui/components/controls/filter_chip.h"
#include "ui/components/selectors/date_range_selector.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/sales/sale_row_texts.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/theme/app_theme.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/filter_helper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr int kBadgeRadius = 8;

} // namespace

ViewSalesScreen::ViewSalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : PaginatedFetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("viewSalesScreen"));
}

void ViewSalesScreen::setStatusFilter(SalesStatusFilter filter) {
    if (filter == m_statusFilter)
        return;
    setScreenState([this, filter] { m_statusFilter = filter; });
    loadPaginatedData(true);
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

QCoro::Task<std::optional<PaginatedResponse<SaleListItem>>> ViewSalesScreen::fetchPage(std::int64_t page) {
    const SalesStatusQuery query = salesStatusQuery(m_statusFilter);
    std::optional<SalesListResponse> result = co_await SaleService::instance().getSalesList(
        args().id.value_or(QString()), page, m_dateFrom, m_dateTo, query.status, query.excludedStatus);
    if (!result)
        co_return std::nullopt;
    co_return PaginatedResponse<SaleListItem>{std::move(result->data), result->pagination};
}

bool ViewSalesScreen::searchPredicate(const SaleListItem& row, const QString& loweredQuery) const {
    QList<FilterHelper<SaleListItem>::Extractor> extractors;
    for (int field = 0; field < 4; ++field)
        extractors.append([field](const SaleListItem& item) { return saleSearchTexts(item).at(field); });
    return FilterHelper<SaleListItem>::createMultiFieldPredicate(extractors)(row, loweredQuery);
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
    table->setTrailingBuilder([this](const SaleListItem& row) { return buildSaleTypeChip(row); });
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
    column->addWidget(buildFilterChips());
    column->addWidget(table, 1);
    showFilters();
    return content;
}

void ViewSalesScreen::refreshScreenContent() {
    if (m_dateRange)
        showFilters();
    PaginatedFetchScreen::refreshScreenContent();
}

QWidget* ViewSalesScreen::buildFilterChips() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("salesStatusFilters"));
    row->setAccessibleName(AppLocalizationsResolver::current().salesFilterGroup());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::spacing);
    auto* group = new QButtonGroup(row);
    m_chips.clear();
    for (const SalesStatusFilter filter : salesStatusFilters()) {
        auto* chip = new FilterChip(salesStatusFilterLabel(filter), row);
        chip->setObjectName(QStringLiteral("salesStatusFilterChip"));
        group->addButton(chip);
        connect(chip, &QPushButton::clicked, this, [this, filter] { setStatusFilter(filter); });
        layout->addWidget(chip);
        m_chips.append(chip);
    }
    layout->addStretch(1);
    return row;
}

void ViewSalesScreen::showFilters() {
    const QList<SalesStatusFilter> filters = salesStatusFilters();
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setChecked(filters.at(i) == m_statusFilter);
    m_dateRange->setRange(m_dateFrom, m_dateTo);
}

QWidget* ViewSalesScreen::buildSaleTypeChip(const SaleListItem& row) const {
    const SaleType type = saleTypeOf(row.invoiceStatus, row.status);
    if (type == SaleType::none)
        return nullptr;
    const bool factura = type == SaleType::factura;
    auto* chip = new QLabel(saleTypeLabel(type));
    chip->setObjectName(QStringLiteral("saleTypeChip"));
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::bodySmall);
    font.setWeight(QFont::DemiBold);
    chip->setFont(font);
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; padding: 2px 8px; }")
                            .arg(AppTheme::css(factura ? AppTheme::primaryContainer : AppTheme::secondaryContainer),
                                 AppTheme::css(factura ? AppTheme::onPrimaryContainer : AppTheme::onSecondaryContainer),
                                 QString::number(kBadgeRadius)));
    chip->setAlignment(Qt::AlignCenter);
    // Its own height, centred in the row, not the row's.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

DateRangeSelector* ViewSalesScreen::dateRange() const {
    return m_dateRange;
}
