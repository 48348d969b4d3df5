#pragma once
// Failed sign-ins per e-mail, kept in the database so that every server process sees the same count.

#include <QSqlDatabase>
#include <QString>
#include <optional>

class LoginFailureStore final {
public:
    explicit LoginFailureStore(QSqlDatabase db) : m_db(std::move(db)) {}

    int countSince(const QString& emailKey, qint64 sinceMs) const;
    std::optional<qint64> oldestSince(const QString& emailKey, qint64 sinceMs) const;
    // Records a failure and forgets the ones of this e-mail older than `forgetBeforeMs`.
    void record(const QString& emailKey, qint64 nowMs, qint64 forgetBeforeMs);
    void clear(const QString& emailKey);

private:
    QSqlDatabase m_db;
};
