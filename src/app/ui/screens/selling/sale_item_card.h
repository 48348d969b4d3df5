#pragma once
// One line of a selection table: the item's name and UPC, its quantity (a stepper while editable), the unit price
// when asked for, the line total, and a remove button while editable. Rows alternate their background by index.

#include "models/dto/selected_inventory_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class QuantityStepper;
class SellingLabel;

class SaleItemCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleItemCard)

public:
    using OnRemove = std::function<void(const SelectedInventoryItem&)>;
    using OnQuantity = std::function<void(const SelectedInventoryItem&, std::int64_t)>;

    // Column weights: name 7, quantity 3, unit price 2 (only with showUnitPrice), total 2; then 32 for removing.
    static constexpr int removeColumnWidth = 32;

    SaleItemCard(const SelectedInventoryItem& line, std::optional<QString> currency, OnRemove onRemove,
                 OnQuantity onQuantity, bool editable, int index, bool showUnitPrice, QWidget* parent = nullptr);

    // The same item with another quantity (or stock), or another place in the table.
    void setLine(const SelectedInventoryItem& line);
    void setIndex(int index);
    const SelectedInventoryItem& line() const { return m_line; }

    QuantityStepper* stepper() const { return m_stepper; }
    QToolButton* removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SelectedInventoryItem m_line;
    std::optional<QString> m_currency;
    OnRemove m_onRemove;
    int m_index;
    SellingLabel* m_name;
    SellingLabel* m_upc;
    QuantityStepper* m_stepper = nullptr;
    SellingLabel* m_quantity = nullptr;
    SellingLabel* m_unitPrice = nullptr;
    SellingLabel* m_total;
    QToolButton* m_remove = nullptr;
};
