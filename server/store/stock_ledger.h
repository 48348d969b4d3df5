#pragma once
// Every change of a stored quantity goes through here, and a movement (item, delta, reason, sale) is recorded so that
// every figure can be explained. A change that lowers a quantity is made only when it stays at or above zero, except
// for a sale that the till recorded while offline: that is a fact, taken even below zero. A quantity below zero is
// "stock to review" until a change that raises it (a booking, a count, stock put back) brings it to zero or above.

#include <QSqlDatabase>
#include <QString>
#include <optional>

class StockLedger final {
public:
    // The most one item may hold, whatever the changes that bring it there.
    static constexpr qint64 kMaxQuantity = 1'000'000'000;

    enum class Reason { Purchase, Review, InvoiceFinal, InvoicePreliminary, Return };

    // Whether a change may take a quantity below zero: only a sale paid while the till was offline.
    enum class Floor { Zero, None };

    StockLedger(QSqlDatabase db, QString userId, qint64 nowMs, Floor floor = Floor::Zero);

    // Adds `delta` to the item's quantity. With the floor at zero, throws DomainError Conflict naming the item when
    // a negative delta would take it below zero; nothing is changed then. A positive delta is always added, also to
    // a quantity below zero, unless it would take it beyond kMaxQuantity: Conflict naming the item. Throws DomainError
    // NotFound for an unknown item.
    void apply(const QString& itemId, qint64 delta, Reason reason, const std::optional<QString>& saleId = {});
    // Records a movement whose quantity change was already made (an item inserted with its quantity); refuses one
    // beyond kMaxQuantity as apply() does.
    void record(const QString& itemId, qint64 delta, Reason reason, const std::optional<QString>& saleId = {});
    // Whether a change applied here left an item below zero (only possible without the floor).
    bool leftStockBelowZero() const { return m_leftStockBelowZero; }

private:
    [[noreturn]] void refuseBelowZero(const QString& itemId, qint64 delta) const;
    [[noreturn]] void refuseBeyondMaximum(const QString& itemId, qint64 delta) const;

    QSqlDatabase m_db;
    QString m_userId;
    qint64 m_nowMs;
    Floor m_floor;
    bool m_leftStockBelowZero = false;
};
