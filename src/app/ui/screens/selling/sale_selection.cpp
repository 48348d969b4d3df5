#include "ui/screens/selling/sale_selection.h"

#include <algorithm>

SaleSelection::Added SaleSelection::add(const InventoryItem& item) {
    if (indexOf(item.id))
        return Added::alreadySelected;
    m_lines.append(SelectedInventoryItem{item, 1});
    return Added::added;
}

SaleSelection::Scanned SaleSelection::addScanned(const InventoryItem& item, bool stockIsCurrent) {
    const std::optional<qsizetype> index = indexOf(item.id);
    if (!index && stockIsCurrent && item.quantity <= 0)
        return Scanned::outOfStock;
    if (!index) {
        m_lines.append(SelectedInventoryItem{item, 1});
        return Scanned::added;
    }
    SelectedInventoryItem& line = m_lines[*index];
    if (!canIncrease(line))
        return Scanned::atStockLimit;
    line = line.copyWith(line.quantity + 1);
    return Scanned::raised;
}

void SaleSelection::updateQuantity(const SelectedInventoryItem& line, std::int64_t quantity) {
    const std::optional<qsizetype> index = indexOf(line.item.id);
    if (!index)
        return;
    if (quantity > 0)
        m_lines[*index] = m_lines.at(*index).copyWith(quantity);
    else
        m_lines.removeAt(*index);
}

void SaleSelection::remove(const SelectedInventoryItem& line) {
    m_lines.removeIf([&line](const SelectedInventoryItem& each) { return each.sameItemAs(line); });
}

std::optional<qsizetype> SaleSelection::indexOf(const QString& itemId) const {
    const auto found = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                    [&itemId](const SelectedInventoryItem& line) { return line.item.id == itemId; });
    if (found == m_lines.cend())
        return std::nullopt;
    return found - m_lines.cbegin();
}

std::optional<qsizetype> SaleSelection::indexOfUpc(const QString& upc) const {
    const auto found = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                    [&upc](const SelectedInventoryItem& line) { return line.item.upc == upc; });
    if (found == m_lines.cend())
        return std::nullopt;
    return found - m_lines.cbegin();
}

JsonNumber SaleSelection::total() const {
    JsonNumber sum = JsonNumber::integral(0);
    for (const SelectedInventoryItem& line : m_lines)
        sum = sum + line.totalPrice();
    return sum;
}
