#include "utils/helpers/search_text.h"

#include <algorithm>

QString SearchText::fold(const QString& text) {
    // Most names and codes are plain ASCII, which has no accents to drop: each keystroke filters a page of them.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLower();
    // Compatibility decomposition splits a letter from its accents, which are then left out.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            bare.append(c);
    }
    return bare.toCaseFolded();
}

bool SearchText::contains(const QString& text, const QString& foldedQuery) {
    return fold(text).contains(foldedQuery);
}
