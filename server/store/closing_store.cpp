#include "store/closing_store.h"

#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace {

QString storedCounts(const std::optional<std::vector<CashCount>>& counts) {
    if (!counts) {
        return {};
    }
    auto json = nlohmann::json::array();
    for (const auto& count : *counts) {
        json.push_back({count.denomination, count.count});
    }
    return QString::fromStdString(json.dump());
}

std::optional<std::vector<CashCount>> readCounts(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::vector<CashCount> counts;
    for (const auto& pair : nlohmann::json::parse(text->toStdString())) {
        counts.push_back({pair.at(0).get<qint64>(), pair.at(1).get<qint64>()});
    }
    return counts;
}

} // namespace

std::optional<ClosingRecord> ClosingStore::find(const WorkshopRecord& workshop, const QDate& day) const {
    SqlStatement query(m_db, QStringLiteral("SELECT c.id, c.currency, c.opening_float, c.expected_cash,"
                                            " c.counted_cash, c.counted_notes_and_coins, c.figures, c.closed_by,"
                                            " u.email, c.closed_at FROM closings c JOIN users u ON u.id = c.closed_by"
                                            " WHERE c.workshop_id = ? AND c.day = ?"));
    if (!query.bind(workshop.id).bind(day.toString(Qt::ISODate)).exec()) {
        return std::nullopt;
    }
    return ClosingRecord{query.text(0),
                         workshop.id,
                         day,
                         query.text(1),
                         query.integer(2),
                         query.integer(3),
                         query.integer(4),
                         readCounts(query.optionalText(5)),
                         DayFigures::fromStored(query.text(6)),
                         query.text(7),
                         query.text(8),
                         query.integer(9)};
}

void ClosingStore::requireOpen(const WorkshopRecord& workshop, const QDate& day) const {
    if (const auto closed = find(workshop, day)) {
        const auto at = QDateTime::fromMSecsSinceEpoch(closed->closedAtMs, workshop.zone());
        throw DomainError::conflict(
            "The day " + day.toString(Qt::ISODate).toStdString() + " of workshop '" + workshop.name.toStdString() +
            "' was closed at " + at.toString(QStringLiteral("HH:mm")).toStdString() + " by " +
            closed->closedByEmail.toStdString() + "; a closing can not be changed or made again");
    }
}

ClosingRecord ClosingStore::create(const WorkshopRecord& workshop, const NewClosing& closing, const DayFigures& figures,
                                   const QString& userId, qint64 nowMs) {
    requireOpen(workshop, closing.day);
    const qint64 counted =
        closing.countedNotesAndCoins ? EuroCash::total(*closing.countedNotesAndCoins) : closing.countedCash.value_or(0);
    ClosingRecord stored{RecordId::create(),
                         workshop.id,
                         closing.day,
                         workshop.currency,
                         closing.openingFloat,
                         figures.expectedCash(closing.openingFloat),
                         counted,
                         closing.countedNotesAndCoins,
                         figures,
                         userId,
                         {},
                         nowMs};
    const auto counts = storedCounts(stored.countedNotesAndCoins);
    SqlStatement(m_db, QStringLiteral("INSERT INTO closings (id, workshop_id, day, currency, opening_float,"
                                      " expected_cash, counted_cash, counted_notes_and_coins, figures, closed_by,"
                                      " closed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(stored.id)
        .bind(stored.workshopId)
        .bind(stored.day.toString(Qt::ISODate))
        .bind(stored.currency)
        .bind(stored.openingFloat)
        .bind(stored.expectedCash)
        .bind(stored.countedCash)
        .bind(counts.isEmpty() ? std::nullopt : std::optional(counts))
        .bind(figures.toStored())
        .bind(userId)
        .bind(nowMs)
        .exec();
    return *find(workshop, closing.day);
}
