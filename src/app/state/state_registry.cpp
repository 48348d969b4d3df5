#include "state/state_registry.h"

StateRegistry& StateRegistry::instance() {
    static StateRegistry registry;
    return registry;
}

StateRegistry::~StateRegistry() {
    reset();
}

void StateRegistry::reset() {
    while (!m_states.empty()) {
        // Taken out first, so that a state looking others up while it goes finds a consistent registry.
        std::unique_ptr<QObject> state = std::move(m_states.back().second);
        m_states.pop_back();
    }
}
