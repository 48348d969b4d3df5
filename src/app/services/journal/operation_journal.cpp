#include "services/journal/operation_journal.h"

#include "services/clients/api_client.h"
#include "services/journal/journal_outcome.h"
#include "services/journal/journal_store.h"
#include "services/journal/till_database.h"

#include <QPointer>
#include <QUuid>

#include <qcorotimer.h>

namespace {

// Stored entries are kept this long for the ones that name what they created.
constexpr qint64 kStoredKeptDays = 7;

// How long a wait for the next change lasts at most; the waiter then looks again.
constexpr std::chrono::milliseconds kLookAgain{1000};

const QByteArray kOfflineHeader = QByteArrayLiteral("Tallyvane-Recorded-Offline");

QDateTime now() {
    return QDateTime::currentDateTimeUtc();
}

} // namespace

OperationJournal::OperationJournal(QObject* parent) : QObject(parent) {
    m_wake.setSingleShot(true);
    connect(&m_wake, &QTimer::timeout, this, [this] { pump(); });
}

OperationJournal::~OperationJournal() = default;

bool OperationJournal::open(const QString& path) {
    close();
    auto database = std::make_unique<TillDatabase>(path);
    if (!database->isOpen())
        return false;
    m_database = std::move(database);
    m_store = std::make_unique<JournalStore>(*m_database);
    m_store->purgeStored(now().addDays(-kStoredKeptDays));
    m_waitingForSignIn = false;
    ++m_generation;
    reload();
    emit changed();
    pump();
    return true;
}

void OperationJournal::close() {
    if (!m_store)
        return;
    ++m_generation;
    m_wake.stop();
    m_store.reset();
    m_database.reset();
    m_entries.clear();
    m_pumping = false;
    // Wakes whoever waits for an entry of the journal that closed.
    emit entryChanged(QString());
    emit changed();
    emit idle();
}

std::optional<QString> OperationJournal::record(JournalIntent intent) {
    if (!m_store)
        return std::nullopt;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::optional<JournalEntry> written = m_store->append(id, intent, now());
    if (!written)
        return std::nullopt;
    m_entries.append(*written);
    emit entryChanged(id);
    emit changed();
    pump();
    return id;
}

std::optional<JournalEntry> OperationJournal::entry(const QString& id) const {
    const qsizetype index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    return m_entries.at(index);
}

int OperationJournal::waitingCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const JournalEntry& entry) {
        return entry.state != JournalState::stored;
    }));
}

int OperationJournal::pendingCount(const QString& kind) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&kind](const JournalEntry& entry) {
        return entry.state == JournalState::pending && entry.intent.kind == kind;
    }));
}

void OperationJournal::retryNow(const QString& id) {
    const qsizetype index = indexOf(id);
    if (index < 0 || m_entries.at(index).state != JournalState::pending)
        return;
    // The entries before it go first, so they are tried now too.
    for (qsizetype earlier = 0; earlier <= index; ++earlier) {
        JournalEntry entry = m_entries.at(earlier);
        if (entry.state != JournalState::pending || !entry.nextAttemptAt.isValid())
            continue;
        entry.nextAttemptAt = QDateTime();
        apply(entry);
    }
    m_waitingForSignIn = false;
    pump();
}

bool OperationJournal::discard(const QString& id) {
    const qsizetype index = indexOf(id);
    if (index < 0 || m_entries.at(index).state != JournalState::refused || !m_store->remove(id))
        return false;
    m_entries.removeAt(index);
    emit entryChanged(id);
    emit changed();
    return true;
}

void OperationJournal::markOffline(const QString& id) {
    const qsizetype index = indexOf(id);
    if (index < 0 || m_entries.at(index).offline)
        return;
    JournalEntry entry = m_entries.at(index);
    entry.offline = true;
    apply(entry);
}

void OperationJournal::resume() {
    m_waitingForSignIn = false;
    pump();
}

QCoro::Task<std::optional<JournalEntry>> OperationJournal::firstAnswer(QString id) {
    const QPointer<OperationJournal> self(this);
    const quint64 generation = m_generation;
    while (self && generation == m_generation) {
        const std::optional<JournalEntry> current = entry(id);
        if (!current)
            co_return std::nullopt;
        // Behind an entry whose attempt failed it goes no sooner than that one: that is its answer for now.
        if (current->state != JournalState::pending || current->attempts > 0 || m_waitingForSignIn ||
            waitsBehindFailure(*current))
            co_return current;
        QCoro::Task<> change = nextChange();
        co_await std::move(change);
    }
    co_return std::nullopt;
}

QCoro::Task<> OperationJournal::nextChange() {
    // The timer lives in this wait alone and takes its connections and any pending wake-up along when it goes.
    QTimer wake;
    wake.setSingleShot(true);
    connect(this, &OperationJournal::entryChanged, &wake, [&wake] { wake.start(0); });
    connect(this, &OperationJournal::idle, &wake, [&wake] { wake.start(0); });
    wake.start(kLookAgain);
    co_await wake;
}

void OperationJournal::setRetryDelays(std::chrono::milliseconds base, std::chrono::milliseconds cap) {
    m_retryBase = base;
    m_retryCap = cap;
}

QCoro::Task<> OperationJournal::pump() {
    if (m_pumping || !m_store)
        co_return;
    const QPointer<OperationJournal> self(this);
    const quint64 generation = m_generation;
    m_pumping = true;
    m_wake.stop();
    while (!m_waitingForSignIn) {
        const std::optional<qsizetype> next = nextToSend(now());
        if (!next)
            break;
        const bool goOn = co_await send(m_entries.at(*next));
        if (!self || generation != m_generation)
            co_return;
        if (!goOn)
            break;
    }
    m_pumping = false;
    scheduleNext(now());
    emit idle();
}

std::optional<qsizetype> OperationJournal::nextToSend(const QDateTime& at) {
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        const JournalEntry& entry = m_entries.at(index);
        if (entry.state != JournalState::pending)
            continue;
        if (entry.intent.dependsOn) {
            const std::optional<JournalEntry> needed = this->entry(*entry.intent.dependsOn);
            if (needed && needed->state == JournalState::pending)
                continue; // waits for what it needs; the others go on
            // What it needs will never exist, or did not create what the entry names: it is never sent.
            if (!needed || needed->state == JournalState::refused || !entry.bodyAfter(*needed)) {
                JournalEntry refused = entry;
                refused.state = JournalState::refused;
                refused.lastError =
                    needed && needed->state == JournalState::refused ? needed->intent.summary : QString();
                apply(refused);
                continue;
            }
        }
        // In the order made: a later entry never overtakes one that waits for its next attempt, or one still on its
        // way from before the journal was reopened.
        if ((entry.nextAttemptAt.isValid() && entry.nextAttemptAt > at) || m_inFlight.contains(entry.id))
            return std::nullopt;
        return index;
    }
    return std::nullopt;
}

QCoro::Task<bool> OperationJournal::send(JournalEntry entry) {
    QByteArray body = entry.intent.body;
    const std::optional<JournalEntry> needed =
        entry.intent.dependsOn ? this->entry(*entry.intent.dependsOn) : std::nullopt;
    // nextToSend() lets it go only with what it needs stored and every placeholder filled.
    if (needed)
        body = entry.bodyAfter(*needed).value_or(body);
    HttpHeaders headers{{"Idempotency-Key", entry.id.toUtf8()}};
    if (entry.offline)
        headers.append({kOfflineHeader, "1"});
    const QPointer<OperationJournal> self(this);
    const quint64 generation = m_generation;
    m_inFlight.insert(entry.id);
    const ApiResponse response =
        co_await ApiClient::instance().sendRaw(entry.intent.method, entry.intent.path, body, headers);
    if (!self)
        co_return false;
    m_inFlight.remove(entry.id);
    if (generation != m_generation) {
        // Reopened meanwhile: the entry is sent again from there, never twice at once.
        QTimer::singleShot(0, this, [this] { pump(); });
        co_return false;
    }
    const qsizetype index = indexOf(entry.id);
    if (index < 0)
        co_return true;
    entry = m_entries.at(index);
    ++entry.attempts;
    entry.statusCode = response.statusCode;
    switch (JournalOutcome::of(response.statusCode, response.retryLater)) {
    case JournalVerdict::stored:
        entry.state = JournalState::stored;
        entry.lastError.clear();
        entry.result = response.data ? QByteArray::fromStdString(response.data->dump()) : QByteArray();
        apply(entry);
        co_return true;
    case JournalVerdict::refused:
        entry.state = JournalState::refused;
        entry.lastError = response.message.value_or(QString());
        apply(entry);
        co_return true;
    case JournalVerdict::signIn:
        m_waitingForSignIn = true;
        entry.lastError = response.message.value_or(QString());
        apply(entry);
        co_return false;
    case JournalVerdict::retry:
        break;
    }
    entry.lastError = response.message.value_or(QString());
    entry.nextAttemptAt = now().addMSecs(JournalOutcome::retryDelay(entry.attempts, m_retryBase, m_retryCap).count());
    apply(entry);
    co_return false;
}

void OperationJournal::apply(const JournalEntry& entry) {
    const qsizetype index = indexOf(entry.id);
    if (index < 0)
        return;
    m_store->update(entry);
    m_entries[index] = entry;
    emit entryChanged(entry.id);
    emit changed();
}

void OperationJournal::reload() {
    m_entries = m_store ? m_store->entries() : QList<JournalEntry>();
    // A new start is a new chance: what waited for its next attempt goes out now.
    for (JournalEntry& entry : m_entries)
        entry.nextAttemptAt = QDateTime();
}

bool OperationJournal::waitsBehindFailure(const JournalEntry& entry) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&entry](const JournalEntry& earlier) {
        return earlier.sequence < entry.sequence && earlier.state == JournalState::pending && earlier.attempts > 0;
    });
}

void OperationJournal::scheduleNext(const QDateTime& at) {
    if (!m_store || m_waitingForSignIn)
        return;
    QDateTime earliest;
    for (const JournalEntry& entry : std::as_const(m_entries))
        if (entry.state == JournalState::pending && entry.nextAttemptAt.isValid() &&
            (!earliest.isValid() || entry.nextAttemptAt < earliest))
            earliest = entry.nextAttemptAt;
    if (earliest.isValid())
        m_wake.start(std::max<qint64>(0, at.msecsTo(earliest)));
}

qsizetype OperationJournal::indexOf(const QString& id) const {
    for (qsizetype index = 0; index < m_entries.size(); ++index)
        if (m_entries.at(index).id == id)
            return index;
    return -1;
}
