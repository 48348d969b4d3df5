#pragma once
// Reacts to a 401 answer: tells the user the session expired and signs out. Answers arriving while that sign-out
// runs are ignored, so a burst of 401s gives one message and one sign-out.

#include <qcorotask.h>

class SessionExpiredHandler final {
public:
    SessionExpiredHandler() = delete;

    static QCoro::Task<> handle();
    static bool isHandling();
};
