#pragma once
// One transient message as the message bar shows it: text, look, how long it stays and its optional action.

#include <QString>

#include <chrono>
#include <optional>

enum class AppMessageKind { error, success, info };

struct AppMessage {
    QString text;
    AppMessageKind kind = AppMessageKind::info;
    std::chrono::milliseconds duration{3000};
    // The label of the button that hides the message at once; errors carry one.
    std::optional<QString> actionLabel;

    friend bool operator==(const AppMessage&, const AppMessage&) = default;
};
