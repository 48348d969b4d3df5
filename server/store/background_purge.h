#pragma once
// Runs ExpiredRecords on a thread of its own at a fixed interval while the server runs, so that the tables of
// sign-ins, sessions and kept answers stay the size of what is in use.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Clock;
class Database;

class BackgroundPurge final {
public:
    BackgroundPurge(Database& database, const Clock& clock, std::chrono::milliseconds interval);
    ~BackgroundPurge();
    BackgroundPurge(const BackgroundPurge&) = delete;
    BackgroundPurge& operator=(const BackgroundPurge&) = delete;

    // Purges at once, on the calling thread; gives the number of rows deleted.
    int runNow();

private:
    void loop();

    Database& m_database;
    const Clock& m_clock;
    std::chrono::milliseconds m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
