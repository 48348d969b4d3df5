#pragma once
// The text filter of a loaded page: the rows whose predicate holds for the folded query (case and accents do not
// count), in their order. It runs on the device on every keystroke, while the backend's search is on its way.

#include "utils/helpers/search_text.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

template <typename T> class FilterHelper final {
public:
    // (row, folded query) -> whether the row stays.
    using Predicate = std::function<bool(const T&, const QString&)>;
    // A searchable text of a row; none when the row has no such value.
    using Extractor = std::function<std::optional<QString>(const T&)>;

    FilterHelper() = delete;

    // All items without a query or with an empty one; the query is folded but not trimmed.
    static QList<T> applyFilter(const QList<T>& items, const std::optional<QString>& query,
                                const Predicate& predicate) {
        if (!query || query->isEmpty())
            return items;
        const QString folded = SearchText::fold(*query);
        QList<T> kept;
        for (const T& item : items) {
            if (predicate(item, folded))
                kept.append(item);
        }
        return kept;
    }

    // A row matches when some extractor gives a value whose folded form contains the query. An empty extractor, or
    // a value that is absent, never matches.
    static Predicate createMultiFieldPredicate(QList<Extractor> extractors) {
        return [extractors = std::move(extractors)](const T& item, const QString& foldedQuery) {
            for (const Extractor& extractor : extractors) {
                if (!extractor)
                    continue;
                const std::optional<QString> value = extractor(item);
                if (value && SearchText::contains(*value, foldedQuery))
                    return true;
            }
            return false;
        };
    }
};
