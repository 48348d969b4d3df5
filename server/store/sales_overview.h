#pragma once
// The figures of the sales overview for a span of a workshop's days: the takings of each day, their totals by payment
// method and the ten best-selling items, each computed by one grouped query over the covering indexes of sales and
// sale lines, so that a month reads only that month's index entries however many sales the workshop has.

#include "store/day_figures.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

struct WorkshopRecord;

struct DayTotal {
    QDate day;
    qint64 count = 0;
    qint64 total = 0;
};

struct ItemTotal {
    QString itemId;
    QString name;
    qint64 quantity = 0;
    qint64 total = 0;
};

struct OverviewFigures {
    QDate from;
    QDate to;
    // Every day of the span, also those without sales.
    std::vector<DayTotal> days;
    std::vector<MethodTotal> methods;
    // Most units sold first.
    std::vector<ItemTotal> topItems;
};

class SalesOverview final {
public:
    enum class Period { Day, Week, Month };
    static constexpr int kTopItems = 10;

    explicit SalesOverview(QSqlDatabase db) : m_db(std::move(db)) {}

    static std::optional<Period> periodNamed(const QString& name);
    // The day itself, its week from Monday to Sunday, or its calendar month.
    static std::pair<QDate, QDate> span(Period period, const QDate& day);

    OverviewFigures of(const WorkshopRecord& workshop, const QDate& from, const QDate& to) const;

private:
    void addDays(OverviewFigures& figures, const WorkshopRecord& workshop) const;
    void addTopItems(OverviewFigures& figures, const WorkshopRecord& workshop) const;

    QSqlDatabase m_db;
};
