#pragma once
// The closings of workshops' days: one per workshop and day, made once with the day's figures as they were then, the
// opening float and the cash counted, and never changed afterwards (the database refuses it).

#include "store/day_figures.h"
#include "store/euro_cash.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

struct WorkshopRecord;

struct ClosingRecord {
    QString id;
    QString workshopId;
    QDate day;
    QString currency;
    qint64 openingFloat = 0;
    qint64 expectedCash = 0;
    qint64 countedCash = 0;
    // When the cash was counted note by note and coin by coin.
    std::optional<std::vector<CashCount>> countedNotesAndCoins;
    DayFigures figures;
    QString closedBy;
    QString closedByEmail;
    qint64 closedAtMs = 0;

    // Positive when the drawer holds more than it should.
    qint64 difference() const { return countedCash - expectedCash; }
};

struct NewClosing {
    QDate day;
    qint64 openingFloat = 0;
    std::optional<qint64> countedCash;
    std::optional<std::vector<CashCount>> countedNotesAndCoins;
};

class ClosingStore final {
public:
    explicit ClosingStore(QSqlDatabase db) : m_db(std::move(db)) {}

    std::optional<ClosingRecord> find(const WorkshopRecord& workshop, const QDate& day) const;
    // Throws DomainError Conflict when the day is closed already.
    ClosingRecord create(const WorkshopRecord& workshop, const NewClosing& closing, const DayFigures& figures,
                         const QString& userId, qint64 nowMs);
    // Throws DomainError Conflict naming the closing when the workshop's day is closed.
    void requireOpen(const WorkshopRecord& workshop, const QDate& day) const;

private:
    QSqlDatabase m_db;
};
