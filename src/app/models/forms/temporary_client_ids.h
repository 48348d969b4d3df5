#pragma once
// The ids of clients entered but not stored yet: "temp-" followed by digits, the current millisecond times a
// thousand plus a counter, so that two clients entered within one millisecond (or while the clock steps back) never
// share one. The backend replaces them with real ids.

#include <QString>

#include <functional>

class TemporaryClientIds final {
public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    explicit TemporaryClientIds(Clock clock);

    // The one the client form uses, on the system clock.
    static TemporaryClientIds& shared();

    // A new id, never given before by this source.
    QString next();

private:
    Clock m_clock;
    qint64 m_last = 0;
};
