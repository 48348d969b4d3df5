#include "aeat/aeat_sending_worker.h"

#include "aeat/aeat_sender.h"
#include "auth/clock.h"

#include <QThread>
#include <algorithm>
#include <exception>

AeatSendingWorker::AeatSendingWorker(std::unique_ptr<AeatSender> sender, const Clock& clock,
                                     std::chrono::milliseconds pollInterval)
    : m_sender(std::move(sender)), m_clock(clock), m_pollInterval(pollInterval) {
    // A QThread, not a bare thread: the HTTPS client waits for its answer on the thread's event dispatcher.
    m_thread.reset(QThread::create([this] { loop(); }));
    m_thread->start();
}

AeatSendingWorker::~AeatSendingWorker() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread->wait();
}

void AeatSendingWorker::loop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        lock.unlock();
        auto sleep = m_pollInterval;
        try {
            if (const auto next = m_sender->sendDue()) {
                sleep = std::clamp(std::chrono::milliseconds(*next - m_clock.nowMs()), std::chrono::milliseconds(1),
                                   m_pollInterval);
            }
        } catch (const std::exception&) {
            // The database is away for now; the batch noted as going out counts as a failed attempt.
        }
        lock.lock();
        m_wake.wait_for(lock, sleep, [this] { return m_stopping; });
    }
}
