#pragma once
// The lines of the sale being built: one line per item (by id), in the order of adding, each quantity between 1
// and the item's stock as loaded. Taps add an item once; a scan of an item already selected raises its line by
// one. Owned by the item selection screen; it decides, the screen shows.

#include "models/dto/inventory_item.h"
#include "models/dto/json_number.h"
#include "models/dto/selected_inventory_item.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class SaleSelection final {
public:
    enum class Added { added, alreadySelected };
    enum class Scanned { added, raised, atStockLimit, outOfStock };

    const QList<SelectedInventoryItem>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    qsizetype size() const { return m_lines.size(); }

    // A catalog tap: a new line with quantity 1 at the end, whatever the stock; an item already selected is left as
    // it is.
    Added add(const InventoryItem& item);
    // A scan: a new line as a tap makes it, or the item's line raised by one while it stays within the stock. An
    // item without stock gets no line while its stock is current (just answered by the server); a stock the till
    // only kept may be old, and a sale without the server is recorded whatever the stock.
    Scanned addScanned(const InventoryItem& item, bool stockIsCurrent = true);
    // The first line of the item takes the quantity in its place; a quantity of 0 or less removes it.
    void updateQuantity(const SelectedInventoryItem& line, std::int64_t quantity);
    // Every line of the item.
    void remove(const SelectedInventoryItem& line);
    void clear() { m_lines.clear(); }

    // The line of the item with this id, or none.
    std::optional<qsizetype> indexOf(const QString& itemId) const;
    // The line whose item has this UPC exactly, or none.
    std::optional<qsizetype> indexOfUpc(const QString& upc) const;

    // The sum of the line totals from integral 0, in line order: integral while every line total is; not rounded.
    JsonNumber total() const;

    // What the steppers offer: down to 1, up to the stock as loaded.
    static bool canDecrease(const SelectedInventoryItem& line) { return line.quantity >= 2; }
    static bool canIncrease(const SelectedInventoryItem& line) { return line.quantity < line.item.quantity; }

private:
    QList<SelectedInventoryItem> m_lines;
};
