#include "invoice/render_turns.h"

#include <QScopeGuard>
#include <algorithm>

RenderTurns::Turn::~Turn() {
    if (m_turns != nullptr) {
        m_turns->giveBack(m_user);
    }
}

RenderTurns::RenderTurns(std::ptrdiff_t slotCount) : m_free(slotCount) {}

std::optional<RenderTurns::Turn> RenderTurns::take(const QString& user, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    const auto waited = qScopeGuard([this] { --m_waiting; });
    if (!m_changed.wait_until(lock, deadline, [&] { return !m_users.contains(user); })) {
        return std::nullopt;
    }
    m_users.insert(user);
    const auto ticket = m_nextTicket++;
    m_line.push_back(ticket);
    if (!m_changed.wait_until(lock, deadline, [&] { return m_free > 0 && m_line.front() == ticket; })) {
        m_line.erase(std::find(m_line.begin(), m_line.end(), ticket));
        m_users.remove(user);
        // The next in line, or the user's next request, may go now.
        m_changed.notify_all();
        return std::nullopt;
    }
    m_line.pop_front();
    --m_free;
    // With another slot free the next in line need not wait for a render to end.
    m_changed.notify_all();
    return Turn(*this, user);
}

std::size_t RenderTurns::waiting() const {
    const std::lock_guard lock(m_mutex);
    return m_waiting;
}

void RenderTurns::giveBack(const QString& user) {
    {
        const std::lock_guard lock(m_mutex);
        ++m_free;
        m_users.remove(user);
    }
    m_changed.notify_all();
}
