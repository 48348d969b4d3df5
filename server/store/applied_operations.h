#pragma once
// Stock changes sent under an Idempotency-Key (items booked, purchase deltas, counts, an invoice made final or
// preliminary), kept for ever with what they touched: once the key's record of answers is purged, a repeat of the
// change is answered from the change that was applied instead of being applied a second time. One small row per
// keyed change. Sales keep their key on the sale itself (SaleStore).

#include "store/operation_key.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

struct AppliedOperation {
    // The inventory whose items the change touched, or the sale whose invoice it changed.
    QString targetId;
    // The items of the first answer, in its order.
    std::vector<QString> itemIds;
};

class AppliedOperations final {
public:
    explicit AppliedOperations(QSqlDatabase db) : m_db(std::move(db)) {}

    // The change the user already applied under this key; throws DomainError Invalid when that was another request.
    std::optional<AppliedOperation> earlier(const QString& userId, const OperationKey& operation) const;
    void remember(const QString& userId, const OperationKey& operation, const AppliedOperation& applied, qint64 nowMs);

private:
    QSqlDatabase m_db;
};
