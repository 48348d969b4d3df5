#pragma once
// A header row of bold labels whose widths share the row by their flex weights, with a divider below. A label
// too long for its share ends in an ellipsis and shows itself whole in its tooltip.

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;

class TableHeaderRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableHeaderRow)

public:
    // One weight per label; a missing weight counts as 1.
    TableHeaderRow(const QStringList& labels, const QList<int>& flexWeights, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elide(qsizetype column);

    QStringList m_texts;
    QList<QLabel*> m_labels;
};
