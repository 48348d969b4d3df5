#pragma once
// Two date fields side by side, "Desde" and "Hasta". The end cannot be picked before the start, and a new start
// after the end clears the end. Keeps its own copies of both dates and announces every change as a pair.

#include <QDate>
#include <QWidget>

#include <optional>

class SingleDateSelector;

class DateRangeSelector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateRangeSelector)

public:
    explicit DateRangeSelector(QWidget* parent = nullptr);

    // The owner's range; adopted when it differs from what is shown. Does not emit rangeChanged.
    void setRange(std::optional<QDate> start, std::optional<QDate> end);
    std::optional<QDate> start() const { return m_start; }
    std::optional<QDate> end() const { return m_end; }

    SingleDateSelector* startSelector() const { return m_startSelector; }
    SingleDateSelector* endSelector() const { return m_endSelector; }

signals:
    void rangeChanged(std::optional<QDate> start, std::optional<QDate> end);

private:
    void startChanged(std::optional<QDate> start);
    void endChanged(std::optional<QDate> end);
    void refresh();

    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    QDate m_lastDate;
    SingleDateSelector* m_startSelector;
    SingleDateSelector* m_endSelector;
};
