#pragma once
// Owns the app-wide state objects for the run. Each is created on its first lookup, so its loading starts only when
// somebody needs it; a new kind of state needs nothing but a default constructor.

#include <QObject>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class StateRegistry final {
public:
    static StateRegistry& instance();

    template <typename State> State& get() {
        if (State* existing = find<State>())
            return *existing;
        auto created = std::make_unique<State>();
        State& state = *created;
        m_states.emplace_back(std::type_index(typeid(State)), std::move(created));
        return state;
    }

    template <typename State> bool contains() const { return find<State>() != nullptr; }

    // Disposes every state object, newest first; the next lookup creates a fresh one. Run at the end of the run, and
    // between tests.
    void reset();

private:
    StateRegistry() = default;
    ~StateRegistry();

    template <typename State> State* find() const {
        for (const auto& [type, state] : m_states)
            if (type == std::type_index(typeid(State)))
                return static_cast<State*>(state.get());
        return nullptr;
    }

    std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> m_states;
};
