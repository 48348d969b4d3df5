#pragma once
// Deletes what no request can use any more: failed sign-ins past their window, answers kept for repeats past their
// retention, refresh tokens that expired or whose session ended, and sessions with no token left.

#include "store/idempotent_writes.h"

#include <QSqlDatabase>

class ExpiredRecords final {
public:
    static constexpr qint64 kLoginFailuresKeptMs = 15LL * 60 * 1000;
    static constexpr qint64 kIdempotencyKeysKeptMs = IdempotentWrites::kRetentionMs;
    // Longer than an access token lives, so that a session whose last refresh token expired has no valid access
    // token either.
    static constexpr qint64 kEmptySessionsKeptMs = 60LL * 60 * 1000;

    // Gives the number of rows deleted.
    static int purge(QSqlDatabase& db, qint64 nowMs);
};
