#pragma once
// The items of inventories: listing, search and lookup by code (in one inventory or in all of a workshop's), and the
// four ways stock is booked: new items, purchase deltas, a purchase by code and a counted review. Quantities change
// only through the ledger. A quantity is below zero only after a sale recorded offline (StockLedger): such an item is
// stock to review. An item keeps its code as the shop first typed it, and is unique and found by the code's key
// (Gs1Code): the same product's code in another form is the same item.

#include "store/page.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct InventoryRecord;
class StockLedger;

struct ItemRecord {
    QString id;
    QString inventoryId;
    QString upc;
    QString name;
    qint64 quantity = 0;
    qint64 priceBuy = 0;
    qint64 priceSell = 0;

    // Below zero, which only a sale paid while the till was offline can cause: the shelf is to be counted.
    bool stockToReview() const { return quantity < 0; }
};

struct NewItem {
    QString upc;
    QString name;
    qint64 quantity = 0;
    qint64 priceBuy = 0;
    qint64 priceSell = 0;
};

struct QuantityDelta {
    QString itemId;
    qint64 delta = 0;
};

struct CountedItem {
    QString upc;
    qint64 quantity = 0;
    // The stored quantity the count was compared with, when the till knew it: a count that reaches the server after
    // the stock moved corrects by what it found missing or extra instead of undoing those moves.
    std::optional<qint64> expected;
};

class ItemStore final {
public:
    explicit ItemStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The items that have every folded word of `search` (SearchWords), all when it is empty; oldest first.
    Page<ItemRecord> pageOfInventory(const InventoryRecord& inventory, const QStringList& search, qint64 page) const;
    Page<ItemRecord> pageOfWorkshop(const QString& workshopId, const QStringList& search, qint64 page) const;
    // None for a GTIN with a wrong check digit, which no item has.
    std::optional<ItemRecord> findInInventory(const QString& inventoryId, const QString& upc) const;
    // The first item with that code in any inventory of the workshop, oldest first.
    std::optional<ItemRecord> findInWorkshop(const QString& workshopId, const QString& upc) const;
    std::optional<ItemRecord> findInWorkshopById(const QString& workshopId, const QString& id) const;
    // The inventory's items with those ids, in that order.
    std::vector<ItemRecord> withIds(const QString& inventoryId, const std::vector<QString>& ids) const;

    // All or nothing; a code that the inventory holds, or that the batch holds twice, in any of its forms, is a
    // DomainError Conflict. Codes are checked first (Gs1Code): a wrong check digit is DomainError Invalid.
    std::vector<ItemRecord> create(const InventoryRecord& inventory, const std::vector<NewItem>& items,
                                   StockLedger& ledger, qint64 nowMs);
    // Adds each delta in turn; an item of another inventory is DomainError Invalid naming "updates[i].itemId".
    std::vector<ItemRecord> purchase(const InventoryRecord& inventory, const std::vector<QuantityDelta>& updates,
                                     StockLedger& ledger);
    // Books each line in by its code: a code the inventory holds gains the quantity (its name and prices stay as
    // stored), any other becomes a new item with the line's name, prices and quantity; a code booked twice, in any of
    // its forms, adds up.
    // The till books a batch without asking first which codes are new, so the batch's answer never depends on a
    // lookup that a lost connection or another till could have made stale. Items answered in the batch's order.
    std::vector<ItemRecord> book(const InventoryRecord& inventory, const std::vector<NewItem>& lines,
                                 StockLedger& ledger, qint64 nowMs);
    // Sets each counted item to its count (a code counted twice, in any of its forms, counts the sum), or, when the
    // count names the quantity it was compared with, moves it by the count's difference from that; a UPC the inventory
    // does not hold becomes a new item named by its code with prices 0, so that no count is lost.
    std::vector<ItemRecord> review(const InventoryRecord& inventory, const std::vector<CountedItem>& counts,
                                   StockLedger& ledger, qint64 nowMs);

private:
    Page<ItemRecord> pageWhere(const QString& column, const QString& value, qint64 page) const;
    // The items that a search in the scopes that `scope` admits finds (SearchWords::found).
    Page<ItemRecord> found(const QString& scope, const QString& scopeValue, const QStringList& search,
                           qint64 page) const;
    std::optional<ItemRecord> findWhere(const QString& condition, const QString& owner, const QString& value) const;
    std::optional<ItemRecord> findById(const QString& inventoryId, const QString& id) const;
    // Keep: a row with that code already there stays as it is, and the answer is not what is stored.
    enum class Conflict { Fail, Keep };
    ItemRecord insert(const InventoryRecord& inventory, const NewItem& item, qint64 nowMs,
                      Conflict conflict = Conflict::Fail);
    void lockForReview(const QString& inventoryId, const QString& key);

    QSqlDatabase m_db;
};
