#pragma once
// One entry of a booking or counting batch: the item's name over its UPC, then a minus button (only above 1), the
// quantity, a plus button and a remove button; tapping the card opens the entry's edit form. Every control is named
// for screen readers, and a click does not take the focus from where the reader's codes are caught.

#include "models/dto/inventory_item.h"

#include <QWidget>

#include <functional>

class GenericItemCard;
class QLabel;
class QToolButton;

class ItemCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemCard)

public:
    // `onStep` gets -1 (minus) or +1 (plus).
    ItemCard(const InventoryItem& item, std::function<void(int)> onStep, std::function<void()> onEdit,
             std::function<void()> onRemove, QWidget* parent = nullptr);

    QToolButton* decreaseButton() const { return m_decrease; }
    QToolButton* increaseButton() const { return m_increase; }
    QToolButton* removeButton() const { return m_remove; }
    QLabel* quantityLabel() const { return m_quantity; }
    GenericItemCard* card() const { return m_card; }

private:
    QToolButton* m_decrease;
    QLabel* m_quantity;
    QToolButton* m_increase;
    QToolButton* m_remove;
    GenericItemCard* m_card;
};
