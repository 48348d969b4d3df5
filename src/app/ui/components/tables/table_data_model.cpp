#include "ui/components/tables/table_data_model.h"

#include "ui/theme/app_theme.h"

TableDataModel::TableDataModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableDataModel::setColumns(const QStringList& labels, const std::optional<QString>& trailingLabel) {
    beginResetModel();
    m_labels = labels;
    m_trailingLabel = trailingLabel;
    endResetModel();
}

void TableDataModel::setRows(int count, CellText cellText) {
    beginResetModel();
    m_rowCount = count;
    m_cellText = std::move(cellText);
    endResetModel();
}

int TableDataModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int TableDataModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_labels.size()) + (m_trailingLabel ? 1 : 0);
}

QVariant TableDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    if (index.column() == trailingColumn())
        return role == Qt::AccessibleTextRole && m_cellText ? m_cellText(index.row(), index.column()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_cellText ? m_cellText(index.row(), index.column()) : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TableDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const QString label = section == trailingColumn() ? *m_trailingLabel : m_labels.value(section);
    switch (role) {
    case Qt::DisplayRole:
        return label;
    case Qt::FontRole: {
        QFont font = AppTheme::defaultTheme().font(AppTextStyle::labelLarge);
        font.setBold(true);
        return font;
    }
    case Qt::ToolTipRole:
        return label.isEmpty() ? QVariant() : QVariant(label);
    case Qt::TextAlignmentRole:
        // A label that does not fit on one line goes on to a second rather than being cut; the trailing one sits
        // over its controls, at the end.
        return QVariant::fromValue((section == trailingColumn() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                                   Qt::TextWordWrap);
    default:
        return {};
    }
}
