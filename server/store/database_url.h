#pragma once
// Where the data lives: "sqlite:PATH" (the embedded default) or "postgres:CONNINFO".

#include <QString>
#include <optional>

struct DatabaseUrl {
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;
    QString location; // the file path for SQLite, the connection info for PostgreSQL

    static std::optional<DatabaseUrl> parse(const QString& text);
    static DatabaseUrl sqliteFile(const QString& path) { return {Kind::Sqlite, path}; }
};
