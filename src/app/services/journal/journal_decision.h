#pragma once
// What one decision of the user came to in the till's journal once the first attempt of each of its entries is over
// (a booking may be a creation and then a raise): stored, kept on this till to be sent later, or refused with the
// backend's answer. The screen that made the decision shows the report; the journal owns the write.

#include "services/journal/journal_entry.h"

#include <QList>
#include <QStringList>

#include <qcorotask.h>

#include <optional>

enum class DecisionOutcome {
    stored,
    // The journal sends it when it can: a failed attempt, a wait behind one, or the account signed out meanwhile.
    kept,
    refused,
    // The journal could not write it: nothing was sent.
    unrecorded,
};

struct DecisionReport {
    DecisionOutcome outcome = DecisionOutcome::stored;
    // The refused entries, in the order made.
    QStringList refusedIds;
    // The first refusal's answer, as AppNotifier::showApiFailure reads it.
    std::optional<int> statusCode;
    std::optional<QString> message;

    bool stored() const { return outcome == DecisionOutcome::stored; }
    bool isRefused(const QString& id) const { return refusedIds.contains(id); }

    friend bool operator==(const DecisionReport&, const DecisionReport&) = default;
};

class JournalDecision final {
public:
    JournalDecision() = delete;

    // Waits for the entries in the order made, each until its first attempt is over or it waits behind an entry
    // whose attempt failed; the rest then wait too. No id at all is a decision the journal could not write.
    static QCoro::Task<DecisionReport> firstAnswers(QList<std::optional<QString>> entryIds);
    // The report of the entries as they are now; one gone with its journal (signed out) stays kept in its file.
    static DecisionReport reportOf(const QList<std::optional<JournalEntry>>& entries);
    // Whether the screen can tell what became of `entry` among the journal's `entries`.
    static bool isAnswered(const JournalEntry& entry, const QList<JournalEntry>& entries);
    // Takes the refused entries out of the journal: their screen has shown them.
    static void discardRefused(const DecisionReport& report);
};
