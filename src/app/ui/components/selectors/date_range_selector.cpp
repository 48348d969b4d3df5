/*
 * Keeps the range in m_start and m_end and pushes both into the two date fields after every
 * change. The end field's calendar is limited to the start onward, while the start field keeps its
 * limits from 2020 to a year after construction.
 */
#include "ui/components/selectors/date_range_selector.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/selectors/single_date_selector.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>

namespace {

constexpr int daysAhead = 365;

QDate earliestDate() {
    return {2020, 1, 1};
}

} // namespace

DateRangeSelector::DateRangeSelector(QWidget* parent)
    : QWidget(parent), m_lastDate(QDate::currentDate().addDays(daysAhead)),
      m_startSelector(
          new SingleDateSelector(AppLocalizationsResolver::current().dateFrom(), earliestDate(), m_lastDate, this)),
      m_endSelector(
          new SingleDateSelector(AppLocalizationsResolver::current().dateTo(), earliestDate(), m_lastDate, this)) {
    m_startSelector->setObjectName(QStringLiteral("dateRangeStart"));
    m_endSelector->setObjectName(QStringLiteral("dateRangeEnd"));
    m_startSelector->setAllowClear(true);
    m_endSelector->setAllowClear(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_startSelector, 1);
    row->addWidget(m_endSelector, 1);

    connect(m_startSelector, &SingleDateSelector::dateChanged, this, &DateRangeSelector::startChanged);
    connect(m_endSelector, &SingleDateSelector::dateChanged, this, &DateRangeSelector::endChanged);
}

void DateRangeSelector::setRange(std::optional<QDate> start, std::optional<QDate> end) {
    // Equal pairs return early, so an owner passing back the pair it just received does not redraw
    // both fields.
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    refresh();
}

void DateRangeSelector::startChanged(std::optional<QDate> start) {
    m_start = start;
    // Example: with the end on 10 March, a start of 15 March clears the end and the pair goes out
    // as (15 March, none).
    if (m_start && m_end && *m_end < *m_start)
        m_end.reset();
    refresh();
    emit rangeChanged(m_start, m_end);
}

void DateRangeSelector::endChanged(std::optional<QDate> end) {
    m_end = end;
    refresh();
    emit rangeChanged(m_start, m_end);
}

void DateRangeSelector::refresh() {
    // setValue does not emit dateChanged, so pushing values back into the fields cannot loop into
    // startChanged or endChanged.
    m_startSelector->setValue(m_start);
    m_endSelector->setValue(m_end);
    m_endSelector->setDateRange(m_start.value_or(earliestDate()), m_lastDate);
}
