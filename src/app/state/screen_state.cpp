#include "state/screen_state.h"

ScreenState::ScreenState(QObject* parent) : QObject(parent) {}

void ScreenState::setConfig(const ScreenConfig& config) {
    m_config = config;
    emit changed();
}

void ScreenState::clearConfig() {
    if (!m_config)
        return;
    m_config.reset();
    emit changed();
}
