#pragma once
// The text filter of a loaded page: the rows whose predicate holds for the query in lower case, in their order.
// The search runs on the device on every keystroke and never asks the backend.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

template <typename T> class FilterHelper final {
public:
    // (row, query in lower case) -> whether the row stays.
    using Predicate = std::function<bool(const T&, const QString&)>;
    // A searchable text of a row; none when the row has no such value.
    using Extractor = std::function<std::optional<QString>(const T&)>;

    FilterHelper() = delete;

    // All items without a query or with an empty one; the query is lower-cased but not trimmed.
    static QList<T> applyFilter(const QList<T>& items, const std::optional<QString>& query,
                                const Predicate& predicate) {
        if (!query || query->isEmpty())
            return items;
        const QString lowered = query->toLower();
        QList<T> kept;
        for (const T& item : items) {
            if (predicate(item, lowered))
                kept.append(item);
        }
        return kept;
    }

    // A row matches when some extractor gives a value whose lower-case form contains the query. An empty
    // extractor, or a value that is absent, never matches.
    static Predicate createMultiFieldPredicate(QList<Extractor> extractors) {
        return [extractors = std::move(extractors)](const T& item, const QString& loweredQuery) {
            for (const Extractor& extractor : extractors) {
                if (!extractor)
                    continue;
                const std::optional<QString> value = extractor(item);
                if (value && value->toLower().contains(loweredQuery))
                    return true;
            }
            return false;
        };
    }
};
