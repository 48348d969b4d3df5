#include "services/journal/journal_entry.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <utility>

namespace {

std::optional<QString> idIn(const nlohmann::json& record) {
    if (!record.is_object())
        return std::nullopt;
    const auto id = record.find("id");
    if (id == record.end() || !id->is_string())
        return std::nullopt;
    return QString::fromStdString(id->get<std::string>());
}

nlohmann::json answerOf(const QByteArray& result) {
    return nlohmann::json::parse(result.toStdString(), nullptr, false);
}

// The position written after a batch placeholder at `from`, and where it ends; none when there is none.
std::optional<std::pair<qsizetype, qsizetype>> positionAt(const QByteArray& body, qsizetype from) {
    if (from >= body.size() || body.at(from) != '#')
        return std::nullopt;
    qsizetype end = from + 1;
    while (end < body.size() && std::isdigit(static_cast<unsigned char>(body.at(end))))
        ++end;
    bool ok = false;
    const qsizetype position = body.mid(from + 1, end - from - 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::pair{position, end};
}

} // namespace

std::optional<QString> JournalEntry::resultId() const {
    return idIn(answerOf(result));
}

std::optional<QString> JournalEntry::resultId(qsizetype position) const {
    const nlohmann::json answer = answerOf(result);
    if (!answer.is_array() || position < 0 || static_cast<std::size_t>(position) >= answer.size())
        return std::nullopt;
    return idIn(answer.at(static_cast<std::size_t>(position)));
}

std::optional<QByteArray> JournalEntry::bodyAfter(const JournalEntry& needed) const {
    const QByteArray marker = placeholderFor(needed.id).toUtf8();
    const QByteArray& body = intent.body;
    QByteArray filled;
    qsizetype from = 0;
    for (qsizetype at = body.indexOf(marker); at >= 0; at = body.indexOf(marker, from)) {
        filled += body.mid(from, at - from);
        from = at + marker.size();
        const auto position = positionAt(body, from);
        const std::optional<QString> id = position ? needed.resultId(position->first) : needed.resultId();
        if (!id)
            return std::nullopt;
        filled += id->toUtf8();
        if (position)
            from = position->second;
    }
    filled += body.mid(from);
    return filled;
}

std::optional<QString> JournalEntry::placeholderEntry(const QString& text) {
    const QString prefix = placeholderFor(QString());
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QString entryId = text.mid(prefix.size()).section(u'#', 0, 0);
    if (entryId.isEmpty())
        return std::nullopt;
    return entryId;
}
