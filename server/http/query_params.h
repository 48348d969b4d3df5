#pragma once
// The query of a request URL, decoded. Read from the request line only: a form-encoded body never stands in for
// query values, and never reaches the log.

#include <QDate>
#include <QString>
#include <QStringList>
#include <httplib.h>
#include <optional>
#include <set>
#include <string>

class QueryParams final {
public:
    static constexpr qint64 kPageSize = 20;
    static constexpr qsizetype kMaxSearchLength = 200;

    explicit QueryParams(const httplib::Request& req);

    std::set<std::string> keys() const;
    // The first value of `key`; none when absent.
    std::optional<QString> value(const std::string& key) const;
    // Throws DomainError BadRequest when absent.
    QString required(const std::string& key) const;
    // "page": 1 when absent; throws DomainError BadRequest unless it is a positive integer.
    qint64 page() const;
    // A calendar day written YYYY-MM-DD; none when absent or empty; throws DomainError BadRequest otherwise.
    std::optional<QDate> date(const std::string& key) const;
    // An amount of money written with at most two decimals ("150", "12.5"), in minor units; none when absent or
    // empty; throws DomainError BadRequest otherwise.
    std::optional<qint64> money(const std::string& key) const;
    // "q": the folded words of a search (SearchWords), none when absent or blank; throws DomainError BadRequest when
    // it is longer than kMaxSearchLength or holds more than SearchWords::kMaxQueryWords words.
    QStringList searchWords() const;

private:
    httplib::Params m_params;
};
