#pragma once
// Who is signed in. Restores the stored sign-in at creation (loading until then) and follows AuthService's sign-in
// and sign-out events.

#include "services/auth/auth_records.h"

#include <QObject>

#include <optional>

class AuthState final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthState)

public:
    explicit AuthState(QObject* parent = nullptr);

    const std::optional<AppAuthUser>& user() const { return m_user; }
    bool isLoading() const { return m_isLoading; }

signals:
    void changed();

private:
    void restore();
    void follow(const AuthStateData& data);

    std::optional<AppAuthUser> m_user;
    bool m_isLoading = true;
};
