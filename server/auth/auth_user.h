#pragma once
// The caller of a request, as its access token names it: the user and the sign-in session the token belongs to.

#include <QString>

struct AuthUser {
    QString id;
    QString sessionId;
};
