#pragma once
// How the search boxes compare texts: folded, so that case and accents do not count ("Bujía" is "bujia"), as the
// backend folds the words it searches.

#include <QString>

class SearchText final {
public:
    SearchText() = delete;

    static QString fold(const QString& text);
    // Whether the folded `text` holds `foldedQuery` (already folded).
    static bool contains(const QString& text, const QString& foldedQuery);
};
