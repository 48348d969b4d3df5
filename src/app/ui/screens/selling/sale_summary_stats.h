#pragma once
// Three figures side by side under thin dividers: the number of lines, the total (highlighted) and the client;
// captions in capitals, values cut to one line.

#include <QWidget>

// One cell: a caption over a value, the highlighted one on the primary container colour with a bold value.
class SummaryStat final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryStat)

public:
    SummaryStat(const QString& caption, const QString& value, bool highlighted, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlighted;
};

class SaleSummaryStats final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleSummaryStats)

public:
    SaleSummaryStats(qsizetype lineCount, const QString& formattedTotal, const QString& clientLabel,
                     QWidget* parent = nullptr);
};
