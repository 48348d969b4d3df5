#include "models/forms/temporary_client_ids.h"

#include <QDateTime>

#include <algorithm>

namespace {
constexpr qint64 perMillisecond = 1000;
}

TemporaryClientIds::TemporaryClientIds(Clock clock) : m_clock(std::move(clock)) {}

TemporaryClientIds& TemporaryClientIds::shared() {
    static TemporaryClientIds ids([] { return QDateTime::currentMSecsSinceEpoch(); });
    return ids;
}

QString TemporaryClientIds::next() {
    m_last = std::max(m_clock() * perMillisecond, m_last + 1);
    return QStringLiteral("temp-") + QString::number(m_last);
}
