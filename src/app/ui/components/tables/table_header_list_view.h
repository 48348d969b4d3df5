#pragma once
// A small fixed list under a weighted header row (the lines of a sale summary): the rows come from a builder and
// scroll inside once the whole would be taller than the maximum height.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

class TableHeaderListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableHeaderListView)

public:
    using RowBuilder = std::function<QWidget*(int index)>;

    TableHeaderListView(const QStringList& labels, const QList<int>& flexWeights, int maxHeight,
                        QWidget* parent = nullptr);

    // Replaces the rows.
    void setRows(int count, const RowBuilder& builder);
    int rowCount() const { return m_rowCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    int m_maxHeight;
    int m_rowCount = 0;
    QWidget* m_header;
    QScrollArea* m_scroll;
    QWidget* m_rows = nullptr;
};
