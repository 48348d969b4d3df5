#include "services/journal/journal_decision.h"

#include "services/journal/operation_journal.h"
#include "state/state_registry.h"

#include <QPointer>

#include <algorithm>

namespace {

QCoro::Task<std::optional<JournalEntry>> untilAnswered(QPointer<OperationJournal> journal, QString id) {
    while (journal) {
        const std::optional<JournalEntry> current = journal->entry(id);
        if (!current || JournalDecision::isAnswered(*current, journal->entries()))
            co_return current;
        QCoro::Task<> change = journal->nextChange();
        co_await std::move(change);
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<DecisionReport> JournalDecision::firstAnswers(QList<std::optional<QString>> entryIds) {
    if (std::any_of(entryIds.cbegin(), entryIds.cend(), [](const auto& id) { return !id; }))
        co_return DecisionReport{DecisionOutcome::unrecorded, {}, std::nullopt, std::nullopt};
    const QPointer<OperationJournal> journal(&StateRegistry::instance().get<OperationJournal>());
    QList<std::optional<JournalEntry>> entries;
    for (const std::optional<QString>& id : std::as_const(entryIds)) {
        QCoro::Task<std::optional<JournalEntry>> waiting = untilAnswered(journal, *id);
        std::optional<JournalEntry> answered = co_await std::move(waiting);
        const bool waits = !answered || answered->state == JournalState::pending;
        entries.append(std::move(answered));
        if (waits)
            break;
    }
    co_return reportOf(entries);
}

DecisionReport JournalDecision::reportOf(const QList<std::optional<JournalEntry>>& entries) {
    DecisionReport report;
    bool kept = false;
    for (const std::optional<JournalEntry>& entry : entries) {
        if (!entry || entry->state == JournalState::pending) {
            kept = true;
            continue;
        }
        if (entry->state != JournalState::refused)
            continue;
        if (report.refusedIds.isEmpty()) {
            report.statusCode = entry->statusCode;
            report.message = entry->lastError;
        }
        report.refusedIds.append(entry->id);
    }
    if (!report.refusedIds.isEmpty())
        report.outcome = DecisionOutcome::refused;
    else if (kept)
        report.outcome = DecisionOutcome::kept;
    return report;
}

bool JournalDecision::isAnswered(const JournalEntry& entry, const QList<JournalEntry>& entries) {
    if (entry.state != JournalState::pending || entry.attempts > 0)
        return true;
    // Entries go out in the order made: behind one whose attempt failed, this one goes when that one does.
    return std::any_of(entries.cbegin(), entries.cend(), [&entry](const JournalEntry& other) {
        return other.sequence < entry.sequence && other.state == JournalState::pending && other.attempts > 0;
    });
}

void JournalDecision::discardRefused(const DecisionReport& report) {
    OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
    for (const QString& id : report.refusedIds)
        journal.discard(id);
}
