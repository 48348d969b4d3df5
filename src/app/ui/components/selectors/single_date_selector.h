#pragma once
// A date field: a rounded box with a calendar icon showing the date (5/3/2025) or, without one, the label; an
// optional clear button; a tap opens the calendar in a popup, limited to the first..last dates.

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QFrame;
class QPushButton;
class QToolButton;

class SingleDateSelector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleDateSelector)

public:
    SingleDateSelector(const QString& label, const QDate& firstDate, const QDate& lastDate, QWidget* parent = nullptr);

    // Shows the owner's value; does not emit dateChanged.
    void setValue(std::optional<QDate> value);
    std::optional<QDate> value() const { return m_value; }
    void setDateRange(const QDate& firstDate, const QDate& lastDate);
    QDate firstDate() const { return m_firstDate; }
    QDate lastDate() const { return m_lastDate; }
    void setAllowClear(bool allowClear);

    // Opens the calendar, starting at the value or at today kept within the limits.
    void openPicker();
    // What choosing a day in the calendar does: a date other than the value becomes the value and is announced.
    void pickDate(const QDate& date);
    void clear();

signals:
    void dateChanged(std::optional<QDate> date);

private:
    void refresh();

    QString m_label;
    QDate m_firstDate;
    QDate m_lastDate;
    std::optional<QDate> m_value;
    bool m_allowClear = false;
    QPushButton* m_box;
    QToolButton* m_clear;
    QPointer<QFrame> m_popup;
};
