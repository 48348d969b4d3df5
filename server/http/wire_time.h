#pragma once
// Instants as the API writes them: ISO 8601 in UTC with a "Z", or as the wall-clock time of a workshop's zone.

#include <QTimeZone>
#include <string>

class WireTime final {
public:
    // "2024-03-05T09:30:00.000Z"
    static std::string utc(qint64 msSinceEpoch);
    // "2024-03-05T10:30:00" in the given zone, without a designator, so that readers keep that day and hour.
    static std::string local(qint64 msSinceEpoch, const QTimeZone& zone);
};
