#pragma once
// The raw calls to the backend's /auth endpoints. Each gives the status and the body text of the answer, or throws
// when no answer arrives; it neither reads tokens nor reacts to a 401.

#include <QString>

#include <qcorotask.h>

#include <optional>

class AuthApiClient final {
public:
    struct Answer {
        int statusCode = 0;
        QString body;
    };

    static AuthApiClient& instance();

    QString baseUrl() const;

    QCoro::Task<Answer> login(QString email, QString password);
    QCoro::Task<Answer> refresh(QString refreshToken);
    QCoro::Task<Answer> logout(QString accessToken);
    // Ends every session of the user but the one of this token.
    QCoro::Task<Answer> logoutOthers(QString accessToken);
    QCoro::Task<Answer> me(QString accessToken);

private:
    AuthApiClient() = default;

    QCoro::Task<Answer> send(QByteArray method, QString path, std::optional<QByteArray> body,
                             std::optional<QString> accessToken);
};
