#pragma once
// The till's journal of what the user decided: every write is put here, with an operation id made once for it,
// before it goes to the network, and is then sent under that id as its Idempotency-Key until the backend answers it
// definitely. Entries go out in the order they were made; one that needs what an earlier one creates waits for it.
// The journal belongs to the signed-in account and outlives the screens that made its entries; it notifies
// synchronously on every change.

#include "services/journal/journal_entry.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class JournalStore;
class TillDatabase;

class OperationJournal final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OperationJournal)

public:
    explicit OperationJournal(QObject* parent = nullptr);
    ~OperationJournal() override;

    // Opens the journal file at `path` and starts sending what waits in it. False when it can not be opened.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_store != nullptr; }
    // An entry is on its way now.
    bool isSending() const { return m_pumping; }
    // The till database the journal lives in, for the catalogue kept beside it; null while closed.
    TillDatabase* database() const { return m_database.get(); }

    // Writes the intent with a synchronous commit and only then starts sending it. The new entry's id; none when
    // the journal is closed or the write failed, and then nothing is sent.
    std::optional<QString> record(JournalIntent intent);
    std::optional<JournalEntry> entry(const QString& id) const;
    // Every entry in the order made, stored ones included.
    const QList<JournalEntry>& entries() const { return m_entries; }
    // Entries not stored yet: pending or refused.
    int waitingCount() const;
    int pendingCount(const QString& kind) const;

    // Sends a pending entry now, and the ones made before it, without waiting for their next attempt's time.
    void retryNow(const QString& id);
    // Takes a refused entry out for good: the user saw what was refused. Pending and stored entries stay.
    bool discard(const QString& id);
    // The user was told the entry is kept on this till; a sale then is a fact the backend records.
    void markOffline(const QString& id);
    // After signing in again: what waited for it goes out.
    void resume();
    // The entry once its first attempt is over, or once it waits behind an entry whose attempt failed (or it was
    // settled otherwise); none when it is gone or the journal closed meanwhile. A screen that awaits it checks that it
    // is still there afterwards.
    QCoro::Task<std::optional<JournalEntry>> firstAnswer(QString id);
    // Waits until the journal changes or goes idle, or a moment has passed; the caller then looks again. Safe to
    // await in a loop, unlike an awaiter of the signal, which is woken through the event queue and would be reached
    // by a second change after it is gone.
    QCoro::Task<> nextChange();

    // Tests shorten the waits between attempts.
    void setRetryDelays(std::chrono::milliseconds base, std::chrono::milliseconds cap);

signals:
    void changed();
    void entryChanged(const QString& id);
    // Nothing more can be sent now.
    void idle();

private:
    QCoro::Task<> pump();
    std::optional<qsizetype> nextToSend(const QDateTime& now);
    QCoro::Task<bool> send(JournalEntry entry);
    void apply(const JournalEntry& entry);
    void reload();
    bool waitsBehindFailure(const JournalEntry& entry) const;
    void scheduleNext(const QDateTime& now);
    qsizetype indexOf(const QString& id) const;

    std::unique_ptr<TillDatabase> m_database;
    std::unique_ptr<JournalStore> m_store;
    QList<JournalEntry> m_entries;
    // Entries whose request is on its way, whichever opening of the journal sent them.
    QSet<QString> m_inFlight;
    QTimer m_wake;
    bool m_pumping = false;
    bool m_waitingForSignIn = false;
    // Bumped on every open and close, so a send that outlives its journal file leaves it alone.
    quint64 m_generation = 0;
    std::chrono::milliseconds m_retryBase{1000};
    std::chrono::milliseconds m_retryCap{60'000};
};
