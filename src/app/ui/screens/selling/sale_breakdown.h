#pragma once
// The selected lines under a header (product, quantity, subtotal), or the empty state. New lines, changed lines and
// removed lines touch only their own rows, so a long cart stays quick and keeps its scroll position and focus.

#include "ui/screens/selling/sale_item_card.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class SaleBreakdown final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleBreakdown)

public:
    SaleBreakdown(SaleItemCard::OnRemove onRemove, SaleItemCard::OnQuantity onQuantity, QWidget* parent = nullptr);

    void setLines(const QList<SelectedInventoryItem>& lines, const std::optional<QString>& currency);
    bool showsEmptyState() const;
    const std::vector<SaleItemCard*>& rows() const { return m_rows; }
    // Brings the row of the item into view.
    void reveal(const QString& itemId);

private:
    SaleItemCard* makeRow(const SelectedInventoryItem& line, int index);
    void dropRow(SaleItemCard* row);

    SaleItemCard::OnRemove m_onRemove;
    SaleItemCard::OnQuantity m_onQuantity;
    std::optional<QString> m_currency;
    QStackedWidget* m_stack;
    QWidget* m_empty;
    QWidget* m_table;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    std::vector<SaleItemCard*> m_rows;
};
