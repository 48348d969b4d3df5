#pragma once
// The title bar configuration the visible screen publishes for the shell; none while no screen has published one.

#include "state/screen_config.h"

#include <QObject>

#include <optional>

class ScreenState final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenState)

public:
    explicit ScreenState(QObject* parent = nullptr);

    const std::optional<ScreenConfig>& config() const { return m_config; }
    // Notifies every time, even for the configuration already held.
    void setConfig(const ScreenConfig& config);
    // Notifies only when a configuration was held.
    void clearConfig();

signals:
    void changed();

private:
    std::optional<ScreenConfig> m_config;
};
