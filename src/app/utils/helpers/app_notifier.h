#pragma once
// The one way to show a transient message. Reads the message anchor at every call; without one the message is
// dropped. Never fails.

#include "utils/constants/error_messages.h"
#include "utils/helpers/app_message.h"

#include <QString>

class MessageAnchor;

class AppNotifier final {
public:
    AppNotifier() = delete;

    static void setMessageAnchor(MessageAnchor* anchor);
    static MessageAnchor* messageAnchor();
    // Clears the anchor when it is the given one; called as an anchor is destroyed.
    static void releaseMessageAnchor(const MessageAnchor* anchor);

    static void showError(const QString& text);
    static void showSuccess(const QString& text);
    static void showInfo(const QString& text);
    static void showValidationError(const QString& text);
    static void showDatabaseError(const QString& text);

    // Any response with `std::optional<int> statusCode` and `std::optional<QString> message`. A 401 is silent: the
    // session-expiry handling has already told the user.
    template <typename Response>
    static void showApiFailure(const Response& response, const QString& action, const QString& entity) {
        if (response.statusCode == 401)
            return;
        showError(ErrorMessages::errorGeneric(action, entity, response.message.value_or(QString())));
    }

private:
    static void show(AppMessage message);
};
