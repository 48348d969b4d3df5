#include "http/query_params.h"

#include "store/domain_error.h"
#include "store/search_words.h"

#include <QRegularExpression>
#include <algorithm>

QueryParams::QueryParams(const httplib::Request& req) {
    const auto question = req.target.find('?');
    if (question != std::string::npos) {
        httplib::detail::parse_query_text(req.target.substr(question + 1), m_params);
    }
}

std::set<std::string> QueryParams::keys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : m_params) {
        keys.insert(key);
    }
    return keys;
}

std::optional<QString> QueryParams::value(const std::string& key) const {
    const auto found = m_params.find(key);
    if (found == m_params.end()) {
        return std::nullopt;
    }
    return QString::fromUtf8(found->second.data(), static_cast<qsizetype>(found->second.size()));
}

QString QueryParams::required(const std::string& key) const {
    const auto found = value(key);
    if (!found) {
        throw DomainError::badRequest("Query parameter '" + key + "' is required");
    }
    return *found;
}

qint64 QueryParams::page() const {
    const auto text = value("page");
    if (!text) {
        return 1;
    }
    bool valid = false;
    const qint64 page = text->toLongLong(&valid);
    const bool digitsOnly =
        !text->isEmpty() && std::all_of(text->begin(), text->end(), [](QChar c) { return c.isDigit(); });
    if (!valid || !digitsOnly || page < 1) {
        throw DomainError::badRequest("Query parameter 'page' must be a positive integer");
    }
    return page;
}

std::optional<QDate> QueryParams::date(const std::string& key) const {
    const auto text = value(key);
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    const auto date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        throw DomainError::badRequest("Query parameter '" + key + "' must be a date written YYYY-MM-DD");
    }
    return date;
}

std::optional<qint64> QueryParams::money(const std::string& key) const {
    const auto text = value(key);
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,12})(?:\\.([0-9]{1,2}))?$"));
    const auto match = amount.match(*text);
    if (!match.hasMatch()) {
        throw DomainError::badRequest("Query parameter '" + key +
                                      "' must be an amount of at most two decimals, such as 150 or 12.5");
    }
    const auto cents = match.captured(2).leftJustified(2, QLatin1Char('0'));
    return match.captured(1).toLongLong() * 100 + cents.toLongLong();
}

QStringList QueryParams::searchWords() const {
    const auto text = value("q").value_or(QString());
    if (text.size() > kMaxSearchLength) {
        throw DomainError::badRequest("Query parameter 'q' must be at most " + std::to_string(kMaxSearchLength) +
                                      " characters");
    }
    const auto words = SearchWords::queryOf(text);
    if (words.size() > SearchWords::kMaxQueryWords) {
        throw DomainError::badRequest("Query parameter 'q' must hold at most " +
                                      std::to_string(SearchWords::kMaxQueryWords) + " words");
    }
    return words;
}
