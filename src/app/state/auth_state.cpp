#include "state/auth_state.h"

#include "services/auth/auth_service.h"

AuthState::AuthState(QObject* parent) : QObject(parent) {
    AuthService& service = AuthService::instance();
    connect(&service, &AuthService::authStateChanged, this, &AuthState::follow);
    restore();
}

void AuthState::restore() {
    m_isLoading = true;
    emit changed();
    QCoro::connect(AuthService::instance().getCurrentUser(), this, [this](std::optional<AppAuthUser> user) {
        m_user = std::move(user);
        m_isLoading = false;
        emit changed();
    });
}

void AuthState::follow(const AuthStateData& data) {
    if (data.event == AuthChangeEvent::signedOut)
        m_user.reset();
    else if (data.session)
        m_user = data.session->user;
    emit changed();
}
