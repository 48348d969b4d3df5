/*
 * Turns the texts of items, clients and sales into the words stored in search_words, and builds
 * the SQL that finds rows by the starts of those words. fold decomposes text, drops non-spacing
 * marks and case-folds it; split cuts the result at every character that is not a letter or
 * number; wordsOf keeps each word once and adds a zero-stripped copy of each numeric word. queryOf
 * prepares typed text the same way, so stored and sought words compare alike. found writes four
 * placeholders per query word and bindFound binds four values per word, so both must be given the
 * same query. indexStored reads every stored row into memory first and only then inserts its
 * words.
 */
#include "store/search_words.h"

#include "store/gs1_code.h"
#include "store/sql_statement.h"

#include <QSet>
#include <vector>

const QString SearchWords::kItems = QStringLiteral("item");
const QString SearchWords::kClients = QStringLiteral("client");
const QString SearchWords::kSales = QStringLiteral("sale");

namespace {

// Above every character, so that [word, word + kLast) holds exactly the words that start with `word` in byte order.
const QString kLast = QStringLiteral("\U0010FFFF");
// Enough for any time in milliseconds.
constexpr int kOrdinalDigits = 19;

// Splits already folded text: "ab--12 c" gives "ab", "12" and "c", and runs of separators at
// either end or in the middle add no empty words.
QStringList split(const QString& folded) {
    QStringList words;
    QString word;
    for (const QChar c : folded) {
        if (c.isLetterOrNumber()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    // The last word has no separator after it, so it is added here.
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

// Keeps only the digits, so "+34 600-12" gives "3460012".
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    return digits;
}

// Leading zeros dropped, one digit left at least: "0036" is "36", "000" is "0".
QString withoutLeadingZeros(const QString& number) {
    qsizetype zeros = 0;
    // Stopping at size - 1 keeps the last character even when it is a zero; on an empty string the
    // bound is -1 and nothing is dropped.
    while (zeros < number.size() - 1 && number[zeros] == QLatin1Char('0')) {
        ++zeros;
    }
    return number.mid(zeros);
}

// The folded words of the texts, each once, numbers also without their leading zeros.
QStringList wordsOf(const QStringList& texts) {
    QStringList words;
    QSet<QString> seen;
    // The set gives each word once while the list keeps the order in which words were first seen.
    const auto keep = [&](const QString& word) {
        if (!seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    };
    for (const auto& text : texts) {
        for (const auto& word : split(SearchWords::fold(text))) {
            keep(word);
            // "0036" stores both "0036" and "36"; a number with no leading zero gives itself
            // again, which keep skips.
            if (Gs1Code::isNumeric(word)) {
                keep(withoutLeadingZeros(word));
            }
        }
    }
    return words;
}

} // namespace

QString SearchWords::fold(const QString& text) {
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark, which the loop then drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            bare.append(c);
        }
    }
    return bare.toCaseFolded();
}

QStringList SearchWords::queryOf(const QString& text) {
    QStringList query;
    for (const auto& word : split(fold(text))) {
        QString sought = word;
        // A numeric word read as a GTIN is sought by its key, any other by itself, both without
        // leading zeros, which matches the zero-stripped forms wordsOf stores.
        if (Gs1Code::isNumeric(word)) {
            const auto reading = Gs1Code::read(word);
            sought = withoutLeadingZeros(reading.kind == Gs1Code::Kind::Gtin ? reading.key : word);
        }
        // A repeated word would only add the same range again, so it is kept once; the size of
        // this list is the count to give found.
        if (!query.contains(sought)) {
            query.append(sought);
        }
    }
    return query;
}

QStringList SearchWords::ofItem(const QString& name, const QString& upc, const QString& codeKey) {
    return wordsOf({name, upc, codeKey});
}

QStringList SearchWords::ofClient(const QString& name, const QString& tin, const QString& email, const QString& phone) {
    // The phone is given twice: as text, split into its groups, and as one run of all its digits.
    return wordsOf({name, tin, email, phone, digitsOf(phone)});
}

QStringList SearchWords::ofSale(const QString& clientName) {
    return wordsOf({clientName});
}

QString SearchWords::ordinalOf(qint64 createdAtMs) {
    // Padding to 19 digits makes text order follow number order for non-negative times: 5 and 10
    // become eighteen zeros then "5" and seventeen zeros then "10", and the first sorts first.
    return QStringLiteral("%1").arg(createdAtMs, kOrdinalDigits, 10, QLatin1Char('0'));
}

void SearchWords::add(const QString& list, const QString& scopeId, const QString& rowId, const QString& ordinal,
                      const QStringList& words) {
    // One row per word, each with the same list, scope, row and ordinal; an empty word list
    // inserts nothing.
    for (const auto& word : words) {
        SqlStatement(m_db, QStringLiteral("INSERT INTO search_words (list, scope_id, word, ordinal, row_id)"
                                          " VALUES (?, ?, ?, ?, ?)"))
            .bind(list)
            .bind(scopeId)
            .bind(word)
            .bind(ordinal)
            .bind(rowId)
            .exec();
    }
}

QString SearchWords::found(const QString& scope, qsizetype words) {
    const QString one = QStringLiteral("SELECT %1row_id, ordinal FROM search_words WHERE list = ? AND %2"
                                       " AND word >= ? AND word < ?");
    // INTERSECT already returns each row once, so DISTINCT is needed only here; with zero words
    // the result is empty text.
    if (words == 1) {
        // A row may have two words that start with the one sought.
        return one.arg(QStringLiteral("DISTINCT "), scope);
    }
    QStringList each;
    for (qsizetype i = 0; i < words; ++i) {
        // Two words give two copies of the SELECT joined by INTERSECT, needing eight bound values.
        each << one.arg(QString(), scope);
    }
    return each.join(QStringLiteral(" INTERSECT "));
}

void SearchWords::bindFound(SqlStatement& statement, const QString& list, const QString& scopeValue,
                            const QStringList& query) {
    for (const auto& word : query) {
        // The range [word, word + kLast) takes in every stored word that starts with word, such as
        // "bujia" for "buj".
        statement.bind(list).bind(scopeValue).bind(word).bind(word + kLast);
    }
}

void SearchWords::indexStored(QSqlDatabase& db) {
    // Read whole before writing: PostgreSQL's connection serves one statement's rows at a time.
    struct Row {
        QString list;
        QString scopeId;
        QString rowId;
        QString ordinal;
        QStringList words;
    };
    std::vector<Row> rows;
    // A null code key becomes empty text, which splits into no words.
    SqlStatement items(db, QStringLiteral("SELECT id, inventory_id, created_at, name, upc, code_key FROM items"));
    for (bool row = items.exec(); row; row = items.next()) {
        rows.push_back({kItems, items.text(1), items.text(0), ordinalOf(items.integer(2)),
                        ofItem(items.text(3), items.text(4), items.optionalText(5).value_or(QString()))});
    }
    // Clients take their stored sort_key as the ordinal, not a time.
    SqlStatement clients(db, QStringLiteral("SELECT id, workshop_id, sort_key, name, tin, email, phone FROM clients"));
    for (bool row = clients.exec(); row; row = clients.next()) {
        rows.push_back({kClients, clients.text(1), clients.text(0), clients.text(2),
                        ofClient(clients.text(3), clients.text(4), clients.optionalText(5).value_or(QString()),
                                 clients.optionalText(6).value_or(QString()))});
    }
    // A sale with no client name would have no words, so it is not read.
    SqlStatement sales(db, QStringLiteral("SELECT id, workshop_id, created_at, client_name FROM sales"
                                          " WHERE client_name IS NOT NULL"));
    for (bool row = sales.exec(); row; row = sales.next()) {
        rows.push_back({kSales, sales.text(1), sales.text(0), ordinalOf(sales.integer(2)), ofSale(sales.text(3))});
    }
    // The inserts start only after all three reads have finished.
    SearchWords words(db);
    for (const auto& row : rows) {
        words.add(row.list, row.scopeId, row.rowId, row.ordinal, row.words);
    }
}
