#include "store/applied_operations.h"

#include "store/sql_statement.h"

#include <QStringList>

namespace {

// Record ids are UUIDs, which hold no space.
const QChar kSeparator = QLatin1Char(' ');

} // namespace

std::optional<AppliedOperation> AppliedOperations::earlier(const QString& userId, const OperationKey& operation) const {
    SqlStatement query(m_db, QStringLiteral("SELECT request_digest, target_id, item_ids FROM applied_operations"
                                            " WHERE user_id = ? AND operation_key = ?"));
    if (!query.bind(userId).bind(operation.key).exec()) {
        return std::nullopt;
    }
    operation.requireSameRequest(query.text(0));
    AppliedOperation applied{query.text(1), {}};
    for (const auto& id : query.text(2).split(kSeparator, Qt::SkipEmptyParts)) {
        applied.itemIds.push_back(id);
    }
    return applied;
}

void AppliedOperations::remember(const QString& userId, const OperationKey& operation, const AppliedOperation& applied,
                                 qint64 nowMs) {
    QStringList ids;
    for (const auto& id : applied.itemIds) {
        ids.push_back(id);
    }
    SqlStatement(m_db, QStringLiteral("INSERT INTO applied_operations (user_id, operation_key, request_digest,"
                                      " target_id, item_ids, created_at) VALUES (?, ?, ?, ?, ?, ?)"))
        .bind(userId)
        .bind(operation.key)
        .bind(operation.digest)
        .bind(applied.targetId)
        .bind(ids.join(kSeparator))
        .bind(nowMs)
        .exec();
}
