#pragma once
// The journal's table in the till's database: entries in the order they were made, each write one synchronous
// commit. Knows nothing of the network.

#include "services/journal/journal_entry.h"

#include <QList>

#include <optional>

class TillDatabase;

class JournalStore final {
public:
    explicit JournalStore(TillDatabase& database);

    // Gives the entry as written, or none when the write failed.
    std::optional<JournalEntry> append(const QString& id, const JournalIntent& intent, const QDateTime& now);
    std::optional<JournalEntry> find(const QString& id) const;
    // Every entry not yet stored, oldest first, and the stored ones the others may still need.
    QList<JournalEntry> entries() const;
    bool update(const JournalEntry& entry);
    bool remove(const QString& id);
    // Stored entries older than `before` that no waiting entry depends on.
    int purgeStored(const QDateTime& before);

private:
    TillDatabase& m_database;
};
