#include "http/wire_time.h"

#include <QDateTime>

std::string WireTime::utc(qint64 msSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

std::string WireTime::local(qint64 msSinceEpoch, const QTimeZone& zone) {
    const auto time = QDateTime::fromMSecsSinceEpoch(msSinceEpoch, zone);
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}
