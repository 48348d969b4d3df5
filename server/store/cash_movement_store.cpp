#include "store/cash_movement_store.h"

#include "store/record_id.h"
#include "store/sql_statement.h"
#include "store/workshop_store.h"

const QStringList& CashMovementStore::kinds() {
    static const QStringList codes = {in(), out(), drawerOpened()};
    return codes;
}

CashMovementRecord CashMovementStore::record(const WorkshopRecord& workshop, const NewCashMovement& movement,
                                             const QString& userId, qint64 nowMs) {
    CashMovementRecord stored{
        RecordId::create(), workshop.id, movement.kind, movement.amount, movement.reason, userId, {}, nowMs};
    SqlStatement(m_db, QStringLiteral("INSERT INTO cash_movements (id, workshop_id, kind, amount, reason, created_by,"
                                      " created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"))
        .bind(stored.id)
        .bind(stored.workshopId)
        .bind(stored.kind)
        .bind(stored.amount)
        .bind(stored.reason)
        .bind(stored.userId)
        .bind(stored.createdAtMs)
        .exec();
    SqlStatement user(m_db, QStringLiteral("SELECT email FROM users WHERE id = ?"));
    if (user.bind(userId).exec()) {
        stored.userEmail = user.text(0);
    }
    return stored;
}

std::vector<CashMovementRecord> CashMovementStore::between(const WorkshopRecord& workshop, qint64 fromMs,
                                                           qint64 untilMs) const {
    SqlStatement query(m_db, QStringLiteral("SELECT m.id, m.workshop_id, m.kind, m.amount, m.reason, m.created_by,"
                                            " u.email, m.created_at FROM cash_movements m"
                                            " JOIN users u ON u.id = m.created_by"
                                            " WHERE m.workshop_id = ? AND m.created_at >= ? AND m.created_at < ?"
                                            " ORDER BY m.created_at, m.id"));
    std::vector<CashMovementRecord> movements;
    for (bool row = query.bind(workshop.id).bind(fromMs).bind(untilMs).exec(); row; row = query.next()) {
        movements.push_back({query.text(0), query.text(1), query.text(2), query.integer(3), query.optionalText(4),
                             query.text(5), query.text(6), query.integer(7)});
    }
    return movements;
}
