#pragma once
// Keeps the signed-in user's id in the secure store under "user_id".

#include <QString>

#include <qcorotask.h>

#include <optional>

class UserManager final {
public:
    UserManager() = delete;

    static QCoro::Task<> storeUserId(QString id);
    static QCoro::Task<std::optional<QString>> getUserId();
    static QCoro::Task<> clearUserId();
};
