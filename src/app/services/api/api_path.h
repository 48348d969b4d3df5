#pragma once
// Builds request paths from ids: each id becomes one percent-encoded path segment, so an id holding "/" or "?"
// names a resource under its own path and never reaches another path or adds a query.

#include <QString>

class ApiPath final {
public:
    ApiPath() = delete;

    static QString segment(const QString& id);
};
