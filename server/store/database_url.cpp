#include "store/database_url.h"

std::optional<DatabaseUrl> DatabaseUrl::parse(const QString& text) {
    const auto sqlitePrefix = QStringLiteral("sqlite:");
    const auto postgresPrefix = QStringLiteral("postgres:");
    if (text.startsWith(sqlitePrefix) && text.size() > sqlitePrefix.size()) {
        return DatabaseUrl{Kind::Sqlite, text.mid(sqlitePrefix.size())};
    }
    if (text.startsWith(postgresPrefix) && text.size() > postgresPrefix.size()) {
        return DatabaseUrl{Kind::Postgres, text.mid(postgresPrefix.size())};
    }
    return std::nullopt;
}
