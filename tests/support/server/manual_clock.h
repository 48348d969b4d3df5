#pragma once
// A clock that stands still until a test moves it, so that expiry and attempt windows are tested without waiting.

#include "auth/clock.h"

#include <atomic>

class ManualClock final : public Clock {
public:
    // 2025-03-05T10:00:00Z, a Wednesday.
    static constexpr qint64 kStartMs = 1741168800000;

    qint64 nowMs() const override { return m_nowMs.load(); }
    void setMs(qint64 ms) { m_nowMs.store(ms); }
    void advanceSeconds(qint64 seconds) { m_nowMs.fetch_add(seconds * 1000); }

private:
    std::atomic<qint64> m_nowMs{kStartMs};
};
