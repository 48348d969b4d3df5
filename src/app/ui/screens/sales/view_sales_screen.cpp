#include "ui/screens/sales/view_sales_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/sale_service.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/selectors/date_range_selector.h"
#include "ui/components/selectors/single_date_selector.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/sales/sale_row_texts.h"
#include "ui/screens/sales/sales_route_names.h"
#include "ui/theme/app_theme.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/filter_helper.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr int kChipHeight = 32;
constexpr int kChipRadius = 16;
constexpr int kBadgeRadius = 8;

QString chipStyle() {
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                          " padding: 0 14px; }"
                          "QPushButton:checked { background: %5; color: %6; border-color: %6; font-weight: bold; }"
                          "QPushButton:focus { border-color: %6; }")
        .arg(AppTheme::css(QColor::fromRgba(AppTheme::surface)), AppTheme::css(QColor::fromRgba(AppTheme::text)),
             AppTheme::css(QColor::fromRgba(AppTheme::border)), QString::number(kChipRadius),
             AppTheme::css(QColor::fromRgba(AppTheme::secondary)),
             AppTheme::css(QColor::fromRgba(AppTheme::onSecondary)));
}

} // namespace

ViewSalesScreen::ViewSalesScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : PaginatedFetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("viewSalesScreen"));
}

void ViewSalesScreen::setStatusFilter(SalesStatusFilter filter) {
    if (filter == m_statusFilter)
        return;
    m_focusPlace = focusPlace();
    setScreenState([this, filter] { m_statusFilter = filter; });
    loadPaginatedData(true);
}

void ViewSalesScreen::onDateRangeChanged(std::optional<QDate> from, std::optional<QDate> to) {
    m_focusPlace = focusPlace();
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

QWidget* ViewSalesScreen::buildScreenContent() {
    if (const std::optional<int> place = focusPlace())
        m_focusPlace = place;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString searchText = m_table ? m_table->searchText() : QString();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("viewSalesContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(AppTheme::spacing * 1.5);

    m_dateRange = new DateRangeSelector;
    m_dateRange->setObjectName(QStringLiteral("salesDateRange"));
    m_dateRange->setRange(m_dateFrom, m_dateTo);
    connect(m_dateRange, &DateRangeSelector::rangeChanged, this,
            [this](std::optional<QDate> from, std::optional<QDate> to) { onDateRangeChanged(from, to); });
    column->addWidget(m_dateRange, 0, Qt::AlignRight);
    column->addWidget(buildFilterChips());

    m_table = new SearchableTable<SaleListItem>(
        {texts.salesColumnDate(), texts.salesColumnClient(), texts.salesColumnTotal()},
        {[](const SaleListItem& row) { return saleDateText(row.date); },
         [](const SaleListItem& row) { return saleClientText(row.clientName); },
         [](const SaleListItem& row) { return formatSaleMoney(row.totalAmount, row.currency); }});
    m_table->setObjectName(QStringLiteral("salesTable"));
    m_table->setSearchHint(texts.salesSearchHint());
    m_table->setEmptyText(texts.noEntityFound(ErrorMessages::entitySales()));
    m_table->setSearchText(searchText);
    m_table->setOnSearch([this](const std::optional<QString>& query) { applyFilter(query); });
    m_table->setOnRowTap([this](const SaleListItem& row) { onSaleSelected(row); });
    m_table->setOnPageChanged([this](std::int64_t page) { onPageChanged(page); });
    m_table->setTrailingBuilder([this](const SaleListItem& row) { return buildSaleTypeChip(row); });
    column->addWidget(m_table, 1);
    m_content = content;
    showState();
    restoreFocus();
    return content;
}

QList<QWidget*> ViewSalesScreen::focusPlaces() const {
    return {m_dateRange->startSelector(), m_dateRange->endSelector(), m_table->searchBar()->input()};
}

// Places: the filter chips by index, then the two dates, then the search box.
std::optional<int> ViewSalesScreen::focusPlace() const {
    const QWidget* focused = QApplication::focusWidget();
    if (!m_content || !focused || !m_content->isAncestorOf(focused))
        return std::nullopt;
    const QList<QWidget*> places = focusPlaces();
    for (int i = 0; i < m_chips.size(); ++i)
        if (m_chips.at(i) == focused)
            return i;
    for (int i = 0; i < places.size(); ++i)
        if (places.at(i) == focused || places.at(i)->isAncestorOf(focused))
            return static_cast<int>(m_chips.size()) + i;
    return std::nullopt;
}

void ViewSalesScreen::restoreFocus() {
    if (!m_focusPlace)
        return;
    const int place = *m_focusPlace;
    m_focusPlace.reset();
    const QList<QWidget*> places = focusPlaces();
    QWidget* target = place < m_chips.size() ? m_chips.at(place) : places.value(place - m_chips.size());
    // Once the new content is shown.
    if (target)
        QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
}

void ViewSalesScreen::refreshScreenContent() {
    if (m_content && m_content == content())
        showState();
    else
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
        auto* chip = new QPushButton(salesStatusFilterLabel(filter), row);
        chip->setObjectName(QStringLiteral("salesStatusFilterChip"));
        chip->setCheckable(true);
        chip->setFixedHeight(kChipHeight);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(chipStyle());
        chip->setAccessibleName(chip->text());
        group->addButton(chip);
        connect(chip, &QPushButton::clicked, this, [this, filter] { setStatusFilter(filter); });
        layout->addWidget(chip);
        m_chips.append(chip);
    }
    layout->addStretch(1);
    return row;
}

void ViewSalesScreen::showState() {
    const QList<SalesStatusFilter> filters = salesStatusFilters();
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setChecked(filters.at(i) == m_statusFilter);
    m_dateRange->setRange(m_dateFrom, m_dateTo);
    m_table->setItems(filteredItems());
    m_table->setPagination(pagination());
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
    chip->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; padding: 2px 8px; }")
            .arg(AppTheme::css(QColor::fromRgba(factura ? AppTheme::primaryContainer : AppTheme::secondaryContainer)),
                 AppTheme::css(
                     QColor::fromRgba(factura ? AppTheme::onPrimaryContainer : AppTheme::onSecondaryContainer)),
                 QString::number(kBadgeRadius)));
    chip->setAlignment(Qt::AlignCenter);
    return chip;
}

SearchableTable<SaleListItem>* ViewSalesScreen::table() const {
    return m_table;
}

DateRangeSelector* ViewSalesScreen::dateRange() const {
    return m_dateRange;
}
