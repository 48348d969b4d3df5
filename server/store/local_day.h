#pragma once
// Calendar days in a workshop's time zone, as instants: "today" and the date filters of the sales history count by
// the workshop's own midnight, not the server's.

#include <QDate>
#include <QTimeZone>
#include <utility>

class LocalDay final {
public:
    static QDate dateAt(qint64 msSinceEpoch, const QTimeZone& zone);
    // The first instant of the day.
    static qint64 start(const QDate& date, const QTimeZone& zone);
    // [start of the day, start of the next day)
    static std::pair<qint64, qint64> bounds(const QDate& date, const QTimeZone& zone);
};
