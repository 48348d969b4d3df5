#include "store/item_store.h"

#include "store/domain_error.h"
#include "store/gs1_code.h"
#include "store/inventory_store.h"
#include "store/record_id.h"
#include "store/search_words.h"
#include "store/sql_statement.h"
#include "store/stock_ledger.h"

#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <algorithm>

namespace {

const QString kColumns = QStringLiteral("id, inventory_id, upc, name, quantity, price_buy, price_sell");

ItemRecord readItem(const SqlStatement& row) {
    return {row.text(0), row.text(1), row.text(2), row.text(3), row.integer(4), row.integer(5), row.integer(6)};
}

// The key an item's code is kept unique by; the routes refuse a wrong check digit first, naming the field.
QString keyOf(const QString& upc) {
    if (const auto problem = Gs1Code::problem(upc, "Item code")) {
        throw DomainError::invalid(*problem);
    }
    return Gs1Code::read(upc).key;
}

} // namespace

Page<ItemRecord> ItemStore::pageOfInventory(const InventoryRecord& inventory, const QStringList& search,
                                            qint64 page) const {
    if (!search.isEmpty()) {
        return found(QStringLiteral("scope_id = ?"), inventory.id, search, page);
    }
    return pageWhere(QStringLiteral("inventory_id"), inventory.id, page);
}

Page<ItemRecord> ItemStore::pageOfWorkshop(const QString& workshopId, const QStringList& search, qint64 page) const {
    if (!search.isEmpty()) {
        return found(QStringLiteral("scope_id IN (SELECT id FROM inventories WHERE workshop_id = ?)"), workshopId,
                     search, page);
    }
    return pageWhere(QStringLiteral("workshop_id"), workshopId, page);
}

Page<ItemRecord> ItemStore::pageWhere(const QString& column, const QString& value, qint64 page) const {
    Page<ItemRecord> result;
    result.number = page;
    SqlStatement count(m_db, QStringLiteral("SELECT COUNT(*) FROM items WHERE %1 = ?").arg(column));
    result.total = count.bind(value).exec() ? count.integer(0) : 0;
    if (!result.hasRows()) {
        return result;
    }
    SqlStatement rows(m_db, QStringLiteral("SELECT %1 FROM items WHERE %2 = ? ORDER BY created_at, id"
                                           " LIMIT ? OFFSET ?")
                                .arg(kColumns, column));
    for (bool row = rows.bind(value).bind(Page<ItemRecord>::kSize).bind(result.offset()).exec(); row;
         row = rows.next()) {
        result.rows.push_back(readItem(rows));
    }
    return result;
}

Page<ItemRecord> ItemStore::found(const QString& scope, const QString& scopeValue, const QStringList& search,
                                  qint64 page) const {
    Page<ItemRecord> result;
    result.number = page;
    const QString matches = SearchWords::found(scope, search.size());
    SqlStatement count(m_db, QStringLiteral("SELECT COUNT(*) FROM (%1) found").arg(matches));
    SearchWords::bindFound(count, SearchWords::kItems, scopeValue, search);
    result.total = count.exec() ? count.integer(0) : 0;
    if (!result.hasRows()) {
        return result;
    }
    // The page is picked from the index alone; only its rows are read.
    SqlStatement rows(m_db, QStringLiteral("SELECT %1 FROM items WHERE id IN (SELECT row_id FROM (%2) found"
                                           " ORDER BY ordinal, row_id LIMIT ? OFFSET ?) ORDER BY created_at, id")
                                .arg(kColumns, matches));
    SearchWords::bindFound(rows, SearchWords::kItems, scopeValue, search);
    for (bool row = rows.bind(Page<ItemRecord>::kSize).bind(result.offset()).exec(); row; row = rows.next()) {
        result.rows.push_back(readItem(rows));
    }
    return result;
}

std::optional<ItemRecord> ItemStore::findWhere(const QString& condition, const QString& owner,
                                               const QString& value) const {
    SqlStatement query(
        m_db, QStringLiteral("SELECT %1 FROM items WHERE %2 ORDER BY created_at, id LIMIT 1").arg(kColumns, condition));
    if (!query.bind(owner).bind(value).exec()) {
        return std::nullopt;
    }
    return readItem(query);
}

std::optional<ItemRecord> ItemStore::findInInventory(const QString& inventoryId, const QString& upc) const {
    return findWhere(QStringLiteral("inventory_id = ? AND code_key = ?"), inventoryId, Gs1Code::read(upc).key);
}

std::optional<ItemRecord> ItemStore::findInWorkshop(const QString& workshopId, const QString& upc) const {
    return findWhere(QStringLiteral("workshop_id = ? AND code_key = ?"), workshopId, Gs1Code::read(upc).key);
}

std::optional<ItemRecord> ItemStore::findInWorkshopById(const QString& workshopId, const QString& id) const {
    return findWhere(QStringLiteral("workshop_id = ? AND id = ?"), workshopId, id);
}

std::optional<ItemRecord> ItemStore::findById(const QString& inventoryId, const QString& id) const {
    return findWhere(QStringLiteral("inventory_id = ? AND id = ?"), inventoryId, id);
}

std::vector<ItemRecord> ItemStore::withIds(const QString& inventoryId, const std::vector<QString>& ids) const {
    std::vector<ItemRecord> items;
    for (const auto& id : ids) {
        if (auto item = findById(inventoryId, id)) {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

ItemRecord ItemStore::insert(const InventoryRecord& inventory, const NewItem& item, qint64 nowMs, Conflict conflict) {
    ItemRecord stored{RecordId::create(), inventory.id,  item.upc,      item.name,
                      item.quantity,      item.priceBuy, item.priceSell};
    const QString key = keyOf(item.upc);
    const QString keep = conflict == Conflict::Keep ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString();
    SqlStatement insertion(m_db, QStringLiteral("INSERT INTO items (id, inventory_id, workshop_id, upc, code_key, name,"
                                                " quantity, price_buy, price_sell, created_at)"
                                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") +
                                     keep);
    insertion.bind(stored.id)
        .bind(inventory.id)
        .bind(inventory.workshopId)
        .bind(stored.upc)
        .bind(key)
        .bind(stored.name)
        .bind(stored.quantity)
        .bind(stored.priceBuy)
        .bind(stored.priceSell)
        .bind(nowMs)
        .exec();
    if (insertion.rowsAffected() > 0) {
        SearchWords(m_db).add(SearchWords::kItems, inventory.id, stored.id, SearchWords::ordinalOf(nowMs),
                              SearchWords::ofItem(stored.name, stored.upc, key));
    }
    return stored;
}

std::vector<ItemRecord> ItemStore::create(const InventoryRecord& inventory, const std::vector<NewItem>& items,
                                          StockLedger& ledger, qint64 nowMs) {
    QSet<QString> seen;
    std::vector<ItemRecord> created;
    for (const auto& item : items) {
        const auto key = keyOf(item.upc);
        if (seen.contains(key) || findInInventory(inventory.id, item.upc)) {
            throw DomainError::conflict(
                QStringLiteral("The inventory already holds an item with UPC %1").arg(item.upc).toStdString());
        }
        seen.insert(key);
        created.push_back(insert(inventory, item, nowMs));
        ledger.record(created.back().id, item.quantity, StockLedger::Reason::Purchase);
    }
    return created;
}

std::vector<ItemRecord> ItemStore::purchase(const InventoryRecord& inventory, const std::vector<QuantityDelta>& updates,
                                            StockLedger& ledger) {
    std::vector<QString> touched;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        if (!findById(inventory.id, updates[i].itemId)) {
            throw DomainError::invalid("Field 'updates[" + std::to_string(i) +
                                       "].itemId' is not an item of this inventory");
        }
        ledger.apply(updates[i].itemId, updates[i].delta, StockLedger::Reason::Purchase);
        if (std::find(touched.begin(), touched.end(), updates[i].itemId) == touched.end()) {
            touched.push_back(updates[i].itemId);
        }
    }
    std::vector<ItemRecord> result;
    for (const auto& id : touched) {
        result.push_back(*findById(inventory.id, id));
    }
    return result;
}

std::vector<ItemRecord> ItemStore::book(const InventoryRecord& inventory, const std::vector<NewItem>& lines,
                                        StockLedger& ledger, qint64 nowMs) {
    std::vector<NewItem> merged;
    QHash<QString, std::size_t> positions; // of each key in `merged`
    for (const auto& line : lines) {
        const auto key = keyOf(line.upc);
        if (const auto same = positions.constFind(key); same != positions.cend()) {
            merged[*same].quantity += line.quantity;
        } else {
            positions.insert(key, merged.size());
            merged.push_back(line);
        }
    }
    std::vector<ItemRecord> result;
    for (const auto& line : merged) {
        // Tills booking the same new code at once: the first creates it, the others wait for it and add to it.
        insert(inventory, {line.upc, line.name, 0, line.priceBuy, line.priceSell}, nowMs, Conflict::Keep);
        const auto stored = findInInventory(inventory.id, line.upc);
        ledger.apply(stored->id, line.quantity, StockLedger::Reason::Purchase);
        result.push_back(*findById(inventory.id, stored->id));
    }
    return result;
}

void ItemStore::lockForReview(const QString& inventoryId, const QString& key) {
    // The count replaces the stored quantity: on PostgreSQL, where writers run side by side, a sale committed between
    // reading the quantity and applying the difference would otherwise be undone. SQLite has one writer at a time.
    if (m_db.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
        SqlStatement(m_db, QStringLiteral("SELECT id FROM items WHERE inventory_id = ? AND code_key = ? FOR UPDATE"))
            .bind(inventoryId)
            .bind(key)
            .exec();
    }
}

std::vector<ItemRecord> ItemStore::review(const InventoryRecord& inventory, const std::vector<CountedItem>& counts,
                                          StockLedger& ledger, qint64 nowMs) {
    // By key, each with the code as first counted.
    std::vector<std::pair<QString, QString>> order;
    QHash<QString, qint64> totals;
    QHash<QString, qint64> expected;
    for (const auto& count : counts) {
        const auto key = keyOf(count.upc);
        if (!totals.contains(key)) {
            order.emplace_back(key, count.upc);
        }
        totals[key] += count.quantity;
        if (count.expected && !expected.contains(key)) {
            expected.insert(key, *count.expected);
        }
    }
    std::vector<ItemRecord> result;
    for (const auto& [key, upc] : order) {
        const qint64 counted = totals.value(key);
        lockForReview(inventory.id, key);
        if (const auto stored = findInInventory(inventory.id, upc)) {
            ledger.apply(stored->id, counted - expected.value(key, stored->quantity), StockLedger::Reason::Review);
            result.push_back(*findById(inventory.id, stored->id));
        } else {
            result.push_back(insert(inventory, {upc, upc, counted, 0, 0}, nowMs));
            ledger.record(result.back().id, counted, StockLedger::Reason::Review);
        }
    }
    return result;
}
