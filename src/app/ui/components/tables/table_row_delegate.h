#pragma once
// Paints the cells of a TableDataView: the row's colour under the text, and the thin divider between rows.

#include <QStyledItemDelegate>

#include <functional>

class TableRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableRowDelegate)

public:
    // `rowColour` gives a row's colour; `rowCount` tells where the last row is (no divider under it).
    TableRowDelegate(std::function<QColor(int)> rowColour, std::function<int()> rowCount, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QColor(int)> m_rowColour;
    std::function<int()> m_rowCount;
};
