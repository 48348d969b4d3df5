#include "store/stock_ledger.h"

#include "store/domain_error.h"
#include "store/record_id.h"
#include "store/sql_statement.h"

namespace {

QString reasonCode(StockLedger::Reason reason) {
    switch (reason) {
    case StockLedger::Reason::Purchase:
        return QStringLiteral("purchase");
    case StockLedger::Reason::Review:
        return QStringLiteral("review");
    case StockLedger::Reason::InvoiceFinal:
        return QStringLiteral("invoice_final");
    case StockLedger::Reason::InvoicePreliminary:
        return QStringLiteral("invoice_preliminary");
    case StockLedger::Reason::Return:
        return QStringLiteral("return");
    }
    return {};
}

} // namespace

StockLedger::StockLedger(QSqlDatabase db, QString userId, qint64 nowMs, Floor floor)
    : m_db(std::move(db)), m_userId(std::move(userId)), m_nowMs(nowMs), m_floor(floor) {}

void StockLedger::apply(const QString& itemId, qint64 delta, Reason reason, const std::optional<QString>& saleId) {
    if (delta == 0) {
        return;
    }
    if (delta < 0 && m_floor == Floor::Zero) {
        // The condition sits in the UPDATE itself, so two requests can never both take the last unit.
        SqlStatement update(m_db, QStringLiteral("UPDATE items SET quantity = quantity + ?"
                                                 " WHERE id = ? AND quantity + ? >= 0"));
        update.bind(delta).bind(itemId).bind(delta).exec();
        if (update.rowsAffected() != 1) {
            refuseBelowZero(itemId, delta);
        }
    } else {
        // As with the floor, the ceiling sits in the UPDATE: changes that each fit cannot add up beyond it. It holds
        // back only what raises the quantity; a sale paid offline is taken whatever the item held.
        SqlStatement update(m_db, QStringLiteral("UPDATE items SET quantity = quantity + ? WHERE id = ?"
                                                 " AND (? < 0 OR quantity + ? <= ?)"));
        update.bind(delta).bind(itemId).bind(delta).bind(delta).bind(kMaxQuantity).exec();
        if (update.rowsAffected() != 1) {
            refuseBeyondMaximum(itemId, delta);
        }
        if (delta < 0) {
            // The row is locked by the UPDATE until the commit, so what is read here is what will be stored.
            SqlStatement stored(m_db, QStringLiteral("SELECT quantity FROM items WHERE id = ?"));
            stored.bind(itemId).exec();
            m_leftStockBelowZero = m_leftStockBelowZero || stored.integer(0) < 0;
        }
    }
    record(itemId, delta, reason, saleId);
}

void StockLedger::record(const QString& itemId, qint64 delta, Reason reason, const std::optional<QString>& saleId) {
    if (delta == 0) {
        return;
    }
    if (delta > kMaxQuantity) {
        refuseBeyondMaximum(itemId, delta);
    }
    SqlStatement(m_db, QStringLiteral("INSERT INTO stock_movements (id, item_id, delta, reason, sale_id, user_id,"
                                      " created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"))
        .bind(RecordId::create())
        .bind(itemId)
        .bind(delta)
        .bind(reasonCode(reason))
        .bind(saleId)
        .bind(m_userId)
        .bind(m_nowMs)
        .exec();
}

void StockLedger::refuseBelowZero(const QString& itemId, qint64 delta) const {
    SqlStatement item(m_db, QStringLiteral("SELECT name, upc, quantity FROM items WHERE id = ?"));
    if (!item.bind(itemId).exec()) {
        throw DomainError::notFound("Item");
    }
    throw DomainError::conflict(QStringLiteral("Not enough stock of '%1' (UPC %2): %3 in stock, %4 needed")
                                    .arg(item.text(0), item.text(1))
                                    .arg(item.integer(2))
                                    .arg(-delta)
                                    .toStdString())
        .withCode("not_enough_stock", {{"name", item.text(0).toStdString()},
                                       {"code", item.text(1).toStdString()},
                                       {"in_stock", std::to_string(item.integer(2))},
                                       {"needed", std::to_string(-delta)}});
}

void StockLedger::refuseBeyondMaximum(const QString& itemId, qint64 delta) const {
    SqlStatement item(m_db, QStringLiteral("SELECT name, upc, quantity FROM items WHERE id = ?"));
    if (!item.bind(itemId).exec()) {
        throw DomainError::notFound("Item");
    }
    throw DomainError::conflict(QStringLiteral("Too much stock of '%1' (UPC %2): adding %3 would pass %4, the most "
                                               "an item may hold")
                                    .arg(item.text(0), item.text(1))
                                    .arg(delta)
                                    .arg(kMaxQuantity)
                                    .toStdString())
        .withCode("too_much_stock", {{"name", item.text(0).toStdString()},
                                     {"code", item.text(1).toStdString()},
                                     {"most", std::to_string(kMaxQuantity)}});
}
