#pragma once
// A failure of the database itself (driver, SQL, lock): the request cannot be served and nothing was changed.

#include <QString>
#include <stdexcept>
#include <string>

class StoreError final : public std::runtime_error {
public:
    // `sqlState` is the SQLSTATE code PostgreSQL gave, empty for other failures.
    explicit StoreError(const std::string& message, QString sqlState = {})
        : std::runtime_error(message), m_sqlState(std::move(sqlState)) {}

    // A transaction PostgreSQL gave up on because of a concurrent one: a deadlock, a serialisation failure or a
    // unique key that another transaction took first. Run again, it sees the other's rows and decides anew.
    bool lostARace() const {
        return m_sqlState == QLatin1String("40P01") || m_sqlState == QLatin1String("40001") ||
               m_sqlState == QLatin1String("23505");
    }

private:
    QString m_sqlState;
};
