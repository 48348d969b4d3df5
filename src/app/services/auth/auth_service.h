#pragma once
// The application's view of the sign-in: signs in with e-mail and password, restores the user from the stored
// token, signs out, and announces every sign-in and sign-out. Failures reach the user as messages, never the caller.

#include "services/auth/auth_records.h"

#include <QObject>

#include <qcorotask.h>

#include <optional>

class AuthService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthService)

public:
    static AuthService& instance();

    // The texts go to the backend exactly as typed.
    QCoro::Task<> signInWithEmail(QString email, QString password);
    // None when nobody is signed in or the backend cannot confirm it; the stored tokens are kept either way.
    QCoro::Task<std::optional<AppAuthUser>> getCurrentUser();
    // Always ends the local session, even when the backend cannot be told.
    QCoro::Task<> signOut();
    // Ends every other session of the account (other tills, a lost phone); this one stays. Says how many ended, or
    // that it could not be done; a session the backend no longer knows is treated as expired.
    QCoro::Task<> signOutOtherDevices();

signals:
    void authStateChanged(const AuthStateData& data);

private:
    AuthService() = default;
};
