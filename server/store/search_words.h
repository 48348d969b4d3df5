#pragma once
// The words the search boxes find a row by: the names, codes, tax ids, phones and e-mails of items, clients and
// sales, folded (accents dropped, case folded: "Bujía" is "bujia") and split at anything that is not a letter or a
// digit. A number is also kept, and sought, without its leading zeros, so that a GTIN is found in any of its forms
// (036000291452, 0036000291452, 00036000291452).
//
// Each word is a row of search_words under its list and scope (an item's inventory, a client's or sale's workshop),
// with the row's place in its list's order (`ordinal`), indexed in byte order: a word of a query finds the rows with
// a word that starts with it through one range of the index, on SQLite and PostgreSQL alike, and a page of them is
// sorted from the index alone; a query of several words finds the rows that have all of them.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class SqlStatement;

class SearchWords final {
public:
    // The lists that are searched, as kept in search_words.list.
    static const QString kItems;
    static const QString kClients;
    static const QString kSales;
    // The most words one query may hold.
    static constexpr qsizetype kMaxQueryWords = 8;

    explicit SearchWords(QSqlDatabase db) : m_db(std::move(db)) {}

    static QString fold(const QString& text);
    // The words a search looks for: folded, a number without its leading zeros, a whole UPC-E as its GTIN.
    static QStringList queryOf(const QString& text);
    // What each list is found by. An item's code key is its GTIN-14 for a GTIN; a phone is found by its words and by
    // all its digits together, as it is typed without spaces.
    static QStringList ofItem(const QString& name, const QString& upc, const QString& codeKey);
    static QStringList ofClient(const QString& name, const QString& tin, const QString& email, const QString& phone);
    static QStringList ofSale(const QString& clientName);
    // An ordinal of a time, in the order of the times: items and sales are listed by when they were made.
    static QString ordinalOf(qint64 createdAtMs);

    void add(const QString& list, const QString& scopeId, const QString& rowId, const QString& ordinal,
             const QStringList& words);
    // Indexes every item, client and sale already stored.
    static void indexStored(QSqlDatabase& db);

    // The rows found, once each, as "(row_id, ordinal)": those of the list, in the scopes that `scope` (a condition
    // on scope_id with one placeholder) admits, that have every word of a query of `words` words (queryOf) as the
    // start of one of theirs. Bind its values with bindFound, in its place among the statement's.
    static QString found(const QString& scope, qsizetype words);
    static void bindFound(SqlStatement& statement, const QString& list, const QString& scopeValue,
                          const QStringList& query);

private:
    QSqlDatabase m_db;
};
