#pragma once
// One write the user decided, as the till's journal keeps it: what goes to the backend (method, path, body), under
// which operation id (its Idempotency-Key), and how far it got. A body may name the server id of an earlier entry
// it depends on as a placeholder (`JournalEntry::placeholderFor`), filled in once that entry is stored.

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

    static QString placeholderFor(const QString& entryId) { return QStringLiteral("@journal:") + entryId; }
};
