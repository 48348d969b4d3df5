#pragma once
// Lets concurrent callers share one run of an asynchronous operation: the first caller runs it, callers arriving
// while it runs wait for that same run, and all get its result (or its exception).

#include <qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

template <typename T> class SingleFlight final {
public:
    template <typename Work> QCoro::Task<T> run(Work work) {
        if (m_flight) {
            // Named, not a temporary: GCC 12 does not keep a temporary awaitable alive across the suspension when
            // QCoro's await_transform hands it on by reference.
            Join join{m_flight};
            co_return co_await join;
        }
        const std::shared_ptr<Flight> flight = std::make_shared<Flight>();
        m_flight = flight;
        std::optional<T> result;
        std::exception_ptr error;
        try {
            result = co_await work();
        } catch (...) {
            error = std::current_exception();
        }
        flight->result = result;
        flight->error = error;
        m_flight.reset();
        const std::vector<std::coroutine_handle<>> waiters = std::move(flight->waiters);
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
        if (error)
            std::rethrow_exception(error);
        co_return std::move(*result);
    }

private:
    struct Flight {
        std::optional<T> result;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Join {
        std::shared_ptr<Flight> flight;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { flight->waiters.push_back(waiter); }
        T await_resume() const {
            if (flight->error)
                std::rethrow_exception(flight->error);
            return *flight->result;
        }
    };

    std::shared_ptr<Flight> m_flight;
};
