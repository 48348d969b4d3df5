#pragma once
// The backend base URL every client builds its requests on: the build's default, or the one given at start with
// `--server URL`. Plain http is accepted only for a server on this computer.

#include <QString>

#include <optional>

class BackendSettings final {
public:
    BackendSettings() = delete;

    static QString baseUrl();
    // Why `url` cannot serve as the base URL, or none when it can.
    static std::optional<QString> validate(const QString& url);
    // Takes `url` when it is valid; otherwise keeps the current one and gives the reason.
    static std::optional<QString> setBaseUrl(const QString& url);
    static void resetToDefault();
};
