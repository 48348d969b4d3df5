#include "store/sales_overview.h"

#include "store/local_day.h"
#include "store/sale_codes.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

std::optional<SalesOverview::Period> SalesOverview::periodNamed(const QString& name) {
    if (name == QLatin1String("day")) {
        return Period::Day;
    }
    if (name == QLatin1String("week")) {
        return Period::Week;
    }
    if (name == QLatin1String("month")) {
        return Period::Month;
    }
    return std::nullopt;
}

std::pair<QDate, QDate> SalesOverview::span(Period period, const QDate& day) {
    switch (period) {
    case Period::Day:
        break;
    case Period::Week: {
        const auto monday = day.addDays(1 - day.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case Period::Month: {
        const QDate first(day.year(), day.month(), 1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    }
    return {day, day};
}

OverviewFigures SalesOverview::of(const WorkshopRecord& workshop, const QDate& from, const QDate& to) const {
    OverviewFigures figures{from, to, {}, {}, {}};
    for (auto day = from; day <= to; day = day.addDays(1)) {
        figures.days.push_back({day, 0, 0});
    }
    addDays(figures, workshop);
    addTopItems(figures, workshop);
    return figures;
}

// Each day is a range of instants in the workshop's zone (days of 23 or 25 hours included), given to the query as a
// table of its own, so that the grouping by day happens in SQL on either engine.
void SalesOverview::addDays(OverviewFigures& figures, const WorkshopRecord& workshop) const {
    QStringList rows;
    for (std::size_t i = 0; i < figures.days.size(); ++i) {
        rows << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS BIGINT))");
    }
    SqlStatement query(m_db, QStringLiteral("WITH days(ordinal, first_ms, end_ms) AS (VALUES %1)"
                                            " SELECT d.ordinal, s.payment_method, COUNT(*), SUM(s.total_amount)"
                                            " FROM days d JOIN sales s ON s.workshop_id = ?"
                                            " AND s.created_at >= d.first_ms AND s.created_at < d.end_ms"
                                            " AND s.status IN (?, ?) GROUP BY d.ordinal, s.payment_method")
                                 .arg(rows.join(QStringLiteral(", "))));
    for (std::size_t i = 0; i < figures.days.size(); ++i) {
        const auto [fromMs, untilMs] = LocalDay::bounds(figures.days[i].day, workshop.zone());
        query.bind(static_cast<qint64>(i)).bind(fromMs).bind(untilMs);
    }
    query.bind(workshop.id).bind(SaleCodes::takings()[0]).bind(SaleCodes::takings()[1]);
    for (bool row = query.exec(); row; row = query.next()) {
        auto& day = figures.days.at(static_cast<std::size_t>(query.integer(0)));
        const auto method = query.optionalText(1);
        const qint64 count = query.integer(2);
        const qint64 total = query.integer(3);
        day.count += count;
        day.total += total;
        DayFigures::addTo(figures.methods, method, count, total);
    }
    DayFigures::sortByMethod(figures.methods);
}

void SalesOverview::addTopItems(OverviewFigures& figures, const WorkshopRecord& workshop) const {
    const auto fromMs = LocalDay::start(figures.from, workshop.zone());
    const auto untilMs = LocalDay::start(figures.to.addDays(1), workshop.zone());
    SqlStatement query(m_db, QStringLiteral("SELECT l.item_id, MAX(l.item_name), SUM(l.quantity), SUM(l.subtotal)"
                                            " FROM sales s JOIN sale_lines l ON l.sale_id = s.id"
                                            " WHERE s.workshop_id = ? AND s.created_at >= ? AND s.created_at < ?"
                                            " AND s.status IN (?, ?) GROUP BY l.item_id"
                                            " ORDER BY SUM(l.quantity) DESC, SUM(l.subtotal) DESC, l.item_id"
                                            " LIMIT %1")
                                 .arg(kTopItems));
    query.bind(workshop.id).bind(fromMs).bind(untilMs);
    query.bind(SaleCodes::takings()[0]).bind(SaleCodes::takings()[1]);
    for (bool row = query.exec(); row; row = query.next()) {
        figures.topItems.push_back({query.text(0), query.text(1), query.integer(2), query.integer(3)});
    }
}
