#pragma once
// The "q" of a list request: the search box's text, trimmed, sent only when it holds a word. The backend refuses a
// text of more than 200 characters or 8 words, so a longer one is cut to what it accepts: the rows it finds then
// still hold every word kept, and the page on screen is never replaced by a refusal.

#include "services/clients/api_request.h"

#include <QString>

class SearchQuery final {
public:
    static constexpr qsizetype kMaxLength = 200;
    static constexpr qsizetype kMaxWords = 8;

    SearchQuery() = delete;

    // The text as it is sent; empty for no search.
    static QString text(const QString& typed);
    // Appends "q" when the text asks for a search.
    static void addTo(QueryParameters& query, const QString& typed);
};
