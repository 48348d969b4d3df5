#include "services/api/search_query.h"

QString SearchQuery::text(const QString& typed) {
    const QString trimmed = typed.trimmed().left(kMaxLength);
    // Words as the backend splits them: runs of letters and digits. A ninth cuts the text where the eighth ends.
    qsizetype words = 0;
    qsizetype wordEnd = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (!trimmed.at(i).isLetterOrNumber())
            continue;
        const bool starts = i == 0 || !trimmed.at(i - 1).isLetterOrNumber();
        if (starts && ++words > kMaxWords)
            return trimmed.left(wordEnd);
        wordEnd = i + 1;
    }
    // Without a word the backend searches nothing: the whole list is asked for.
    return words == 0 ? QString() : trimmed;
}

void SearchQuery::addTo(QueryParameters& query, const QString& typed) {
    const QString sent = text(typed);
    if (!sent.isEmpty())
        query.append({QStringLiteral("q"), sent});
}
