#pragma once
// Who may render an invoice PDF now. A fixed number of renders run at once, and each user holds at most one turn
// (waiting for a free slot or rendering): a user's further requests wait for that turn first. Slots are given in the
// order their turns began waiting, so a user who keeps asking queues behind the others instead of taking every slot
// that comes free, and another user waits at most for one render of each user ahead.

#include <QSet>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

class RenderTurns final {
public:
    // A render slot held for one user; gives it back when destroyed.
    class Turn final {
    public:
        Turn(Turn&& other) noexcept : m_turns(std::exchange(other.m_turns, nullptr)), m_user(std::move(other.m_user)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn();

    private:
        friend class RenderTurns;
        Turn(RenderTurns& turns, QString user) : m_turns(&turns), m_user(std::move(user)) {}

        RenderTurns* m_turns;
        QString m_user;
    };

    explicit RenderTurns(std::ptrdiff_t slotCount);

    // The user's turn with a slot, or none when the user's earlier turn or the slots were not free within `wait`.
    std::optional<Turn> take(const QString& user, std::chrono::milliseconds wait);
    // Requests waiting now, for their user's turn or for a slot.
    std::size_t waiting() const;

private:
    void giveBack(const QString& user);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::ptrdiff_t m_free;
    QSet<QString> m_users;
    // The tickets of the turns waiting for a slot, in the order they began waiting.
    std::deque<std::uint64_t> m_line;
    std::size_t m_waiting = 0;
    std::uint64_t m_nextTicket = 0;
};
