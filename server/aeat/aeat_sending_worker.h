#pragma once
// Runs the sender on a thread of its own while the server serves: it sends what is due, then sleeps until the next
// batch is due or, at the longest, the poll interval, so that a record issued meanwhile goes out soon after.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class AeatSender;
class Clock;
class QThread;

class AeatSendingWorker final {
public:
    AeatSendingWorker(std::unique_ptr<AeatSender> sender, const Clock& clock, std::chrono::milliseconds pollInterval);
    ~AeatSendingWorker();
    AeatSendingWorker(const AeatSendingWorker&) = delete;
    AeatSendingWorker& operator=(const AeatSendingWorker&) = delete;

private:
    void loop();

    std::unique_ptr<AeatSender> m_sender;
    const Clock& m_clock;
    std::chrono::milliseconds m_pollInterval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};
