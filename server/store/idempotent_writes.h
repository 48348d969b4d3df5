#pragma once
// Writes that a client may safely send again: under an Idempotency-Key, the first answer is kept for 30 days and
// given again for a repeat of the same request, while the same key with another request is refused and a repeat
// that arrives while the first is still running is told so. Expired keys are deleted by the background purge.
//
// 30 days, because a till keeps what its user decided in a journal and sends it until it gets a definite answer,
// under the same key, however long it was offline: a long weekend is 3 to 4 days, a shop closed for a holiday
// fortnight 15 or more. The cost is one row per keyed write (the answer's body, a few hundred bytes for a sale)
// for a month. Sales and stock changes also keep their key with what they recorded, for ever (SaleStore,
// AppliedOperations), so a repeat after this retention still finds the write instead of making a second one.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class Clock;
class Database;

class IdempotentWrites final {
public:
    static constexpr qint64 kRetentionMs = 30LL * 24 * 60 * 60 * 1000;
    // A claim this old whose request never finished belongs to a process that died; a repeat may take it over.
    static constexpr qint64 kAbandonedAfterMs = 2LL * 60 * 1000;

    struct Response {
        int status = 0;
        std::string body;
    };
    using Write = std::function<Response(QSqlDatabase&)>;

    IdempotentWrites(Database& database, const Clock& clock);

    // Runs `write` in one transaction. With a key, the answer is stored in that same transaction, so it is kept
    // exactly when the write is. Throws DomainError: Invalid for a key used with another request, Conflict while
    // the first request with the key is running.
    Response run(const QString& userId, const std::optional<QString>& key, const std::string& requestDigest,
                 const Write& write);

private:
    std::optional<Response> claim(const QString& userId, const QString& key, const std::string& digest);
    void release(const QString& userId, const QString& key);

    Database& m_database;
    const Clock& m_clock;
};
