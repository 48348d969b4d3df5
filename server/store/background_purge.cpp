#include "store/background_purge.h"

#include "auth/clock.h"
#include "store/database.h"
#include "store/expired_records.h"

#include <exception>

BackgroundPurge::BackgroundPurge(Database& database, const Clock& clock, std::chrono::milliseconds interval)
    : m_database(database), m_clock(clock), m_interval(interval), m_thread([this] { loop(); }) {}

BackgroundPurge::~BackgroundPurge() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

int BackgroundPurge::runNow() {
    return m_database.write([this](QSqlDatabase& db) { return ExpiredRecords::purge(db, m_clock.nowMs()); });
}

void BackgroundPurge::loop() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, m_interval, [this] { return m_stopping; })) {
        lock.unlock();
        try {
            runNow();
        } catch (const std::exception&) {
            // The database is away for now (a PostgreSQL restart); the next round purges what this one left.
        }
        lock.lock();
    }
}
