#pragma once
// Every change of a stored quantity goes through here: the quantity is changed only when it stays at or above zero,
// and a movement (item, delta, reason, sale) is recorded so that every figure can be explained.

#include <QSqlDatabase>
#include <QString>
#include <optional>

class StockLedger final {
public:
    enum class Reason { Purchase, Review, InvoiceFinal, InvoicePreliminary };

    StockLedger(QSqlDatabase db, QString userId, qint64 nowMs);

    // Adds `delta` to the item's quantity. Throws DomainError Conflict naming the item when that would take it
    // below zero; nothing is changed then.
    void apply(const QString& itemId, qint64 delta, Reason reason, const std::optional<QString>& saleId = {});
    // Records a movement whose quantity change was already made (an item inserted with its quantity).
    void record(const QString& itemId, qint64 delta, Reason reason, const std::optional<QString>& saleId = {});

private:
    [[noreturn]] void refuse(const QString& itemId, qint64 delta) const;

    QSqlDatabase m_db;
    QString m_userId;
    qint64 m_nowMs;
};
