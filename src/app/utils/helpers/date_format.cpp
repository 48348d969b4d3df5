#include "utils/helpers/date_format.h"

QString formatShortDate(const QDate& date) {
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}
