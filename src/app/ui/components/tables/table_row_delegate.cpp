#include "ui/components/tables/table_row_delegate.h"

#include "ui/theme/app_theme.h"

#include <QPainter>

namespace {
constexpr qreal dividerThickness = 0.5;
constexpr int cellPadding = 12;
} // namespace

TableRowDelegate::TableRowDelegate(std::function<QColor(int)> rowColour, std::function<int()> rowCount, QObject* parent)
    : QStyledItemDelegate(parent), m_rowColour(std::move(rowColour)), m_rowCount(std::move(rowCount)) {}

void TableRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->fillRect(option.rect, m_rowColour(index.row()));

    // The row colour already says hover and focus; the style's own selection and focus marks would repeat it.
    QStyleOptionViewItem cell = option;
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    cell.rect = option.rect.adjusted(cellPadding, 0, -cellPadding / 2, 0);
    cell.palette.setColor(QPalette::Text, QColor::fromRgba(AppTheme::text));
    cell.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, cell, index);

    if (index.row() + 1 < m_rowCount()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor::fromRgba(AppTheme::border), dividerThickness));
        const qreal y = option.rect.bottom() + 1 - dividerThickness / 2;
        painter->drawLine(QPointF(option.rect.left(), y), QPointF(option.rect.right() + 1, y));
        painter->restore();
    }
}
