#pragma once
// One write the user decided, as the till's journal keeps it: what goes to the backend (method, path, body), under
// which operation id (its Idempotency-Key), and how far it got. A body may name the server id of what an earlier entry
// it depends on created as a placeholder (`JournalEntry::placeholderFor`), filled in once that entry is stored; a
// batch's placeholder names one record of the batch by its position.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

enum class JournalState {
    pending, // not yet answered definitely: sent again until it is
    stored,  // the backend has it
    refused, // the backend said no; kept until the user discards it
};

struct JournalIntent {
    QString kind; // "sale", "booking", "count", "clients", ...
    QByteArray method;
    QString path;
    QByteArray body;
    // What the user decided, as the list of waiting operations names it.
    QString summary;
    std::optional<QString> dependsOn;
};

struct JournalEntry {
    QString id;
    qint64 sequence = 0;
    JournalIntent intent;
    QDateTime createdAt;
    JournalState state = JournalState::pending;
    int attempts = 0;
    // Why it is waiting or was refused.
    QString lastError;
    std::optional<int> statusCode;
    // The backend's answer once stored.
    QByteArray result;
    // Told to the user as kept on this till: the backend records it as a fact (a sale paid offline).
    bool offline = false;
    QDateTime nextAttemptAt;

    // The "id" of the stored answer, when it has one.
    std::optional<QString> resultId() const;
    // The "id" of the record at `position` of a stored answer that is a list (a batch answers its records in order).
    std::optional<QString> resultId(qsizetype position) const;
    // The body as it goes out once `needed` is stored: each of its placeholders holds the id `needed` created. None
    // when a placeholder names an id that its answer does not give: the body must not go out half filled.
    std::optional<QByteArray> bodyAfter(const JournalEntry& needed) const;

    static QString placeholderFor(const QString& entryId) { return QStringLiteral("@journal:") + entryId; }
    static QString placeholderFor(const QString& entryId, qsizetype position) {
        return placeholderFor(entryId) + u'#' + QString::number(position);
    }
    // The entry whose created id `text` stands for; none when it is no placeholder.
    static std::optional<QString> placeholderEntry(const QString& text);
};
