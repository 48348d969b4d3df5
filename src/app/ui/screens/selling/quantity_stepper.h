#pragma once
// A line's quantity with a button either side: one less down to 1, one more up to the stock as loaded. Without a
// quantity callback both buttons are off.

#include "models/dto/selected_inventory_item.h"

#include <QWidget>

#include <functional>

class QToolButton;
class SellingLabel;

class QuantityStepper final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuantityStepper)

public:
    using OnQuantity = std::function<void(const SelectedInventoryItem&, std::int64_t)>;

    explicit QuantityStepper(OnQuantity onQuantity, QWidget* parent = nullptr);

    void setLine(const SelectedInventoryItem& line);
    QToolButton* decreaseButton() const { return m_decrease; }
    QToolButton* increaseButton() const { return m_increase; }

private:
    void step(std::int64_t delta);

    OnQuantity m_onQuantity;
    SelectedInventoryItem m_line;
    QToolButton* m_decrease;
    SellingLabel* m_quantity;
    QToolButton* m_increase;
};
