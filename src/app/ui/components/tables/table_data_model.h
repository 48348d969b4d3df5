#pragma once
// The rows of a TableDataView as a Qt model. Cells are asked for lazily through a callback, so that only the rows
// on screen ever have their texts made.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class TableDataModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableDataModel)

public:
    using CellText = std::function<QString(int row, int column)>;

    explicit TableDataModel(QObject* parent = nullptr);

    // One column per label, and an unlabelled last one for the trailing controls when asked for.
    void setColumns(const QStringList& labels, bool trailingColumn);
    void setRows(int count, CellText cellText);
    bool hasTrailingColumn() const { return m_trailingColumn; }
    int trailingColumn() const { return m_trailingColumn ? static_cast<int>(m_labels.size()) : -1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_labels;
    bool m_trailingColumn = false;
    int m_rowCount = 0;
    CellText m_cellText;
};
