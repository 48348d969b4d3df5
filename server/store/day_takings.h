#pragma once
// Computes a workshop's figures for one of its calendar days (DayFigures), in a few grouped queries: the one place
// that says which sales count as takings, as refunds and as cancelled, so the closing and its preview agree.

#include "store/day_figures.h"

#include <QDate>
#include <QSqlDatabase>

#include <functional>
#include <map>

struct WorkshopRecord;

class DayTakings final {
public:
    explicit DayTakings(QSqlDatabase db) : m_db(std::move(db)) {}

    DayFigures of(const WorkshopRecord& workshop, const QDate& day) const;

private:
    void addSales(DayFigures& figures, const QString& workshopId, qint64 fromMs, qint64 untilMs) const;
    // Returned goods: the money of each return left the drawer (or the card) on the day it was made, in the method it
    // was refunded by, and its VAT comes off the rate of the sale it returns to.
    void addReturns(DayFigures& figures, std::map<qint64, VatRateTotal, std::greater<>>& rates,
                    const QString& workshopId, qint64 fromMs, qint64 untilMs) const;
    void addIssued(DayFigures& figures, const QString& workshopId, qint64 fromMs, qint64 untilMs) const;
    void addMovements(DayFigures& figures, const QString& workshopId, qint64 fromMs, qint64 untilMs) const;

    QSqlDatabase m_db;
};
