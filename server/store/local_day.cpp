#include "store/local_day.h"

#include <QDateTime>

QDate LocalDay::dateAt(qint64 msSinceEpoch, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, zone).date();
}

qint64 LocalDay::start(const QDate& date, const QTimeZone& zone) {
    // Where a zone skips midnight, QDateTime moves forward to the first time that exists.
    return QDateTime(date, QTime(0, 0), zone).toMSecsSinceEpoch();
}

std::pair<qint64, qint64> LocalDay::bounds(const QDate& date, const QTimeZone& zone) {
    return {start(date, zone), start(date.addDays(1), zone)};
}
