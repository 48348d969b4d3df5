#pragma once
// The rows of a TableDataView as a Qt model. Cells are asked for lazily through a callback, so that only the rows
// on screen ever have their texts made. The trailing column, whose cells hold controls, has a header of its own
// and gives its cells' texts to screen readers only (the control draws them).

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <optional>

class TableDataModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableDataModel)

public:
    using CellText = std::function<QString(int row, int column)>;

    explicit TableDataModel(QObject* parent = nullptr);

    // One column per label, and a last one for the trailing controls when it has a label.
    void setColumns(const QStringList& labels, const std::optional<QString>& trailingLabel);
    void setRows(int count, CellText cellText);
    bool hasTrailingColumn() const { return m_trailingLabel.has_value(); }
    int trailingColumn() const { return m_trailingLabel ? static_cast<int>(m_labels.size()) : -1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_labels;
    std::optional<QString> m_trailingLabel;
    int m_rowCount = 0;
    CellText m_cellText;
};
