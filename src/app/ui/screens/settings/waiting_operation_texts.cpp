/*
 * Turns one journal entry into the two localized strings the waiting-operations list shows: when
 * it was made, as a local short date plus HH:mm, and a status chosen from its state, attempt
 * count, status code and next attempt time. A stored entry gets an empty status.
 */
#include "ui/screens/settings/waiting_operation_texts.h"

#include "l10n/app_localizations.h"
#include "utils/helpers/date_format.h"

namespace {

QString timeOf(const QDateTime& moment) {
    return moment.toLocalTime().time().toString(QStringLiteral("HH:mm"));
}

// The checks run in order. An entry never attempted reads as queued, whatever its status code.
// After attempts, 401 asks for a new sign-in. Anything else gets the connection text with the last
// error.
QString waiting(const JournalEntry& entry, const QDateTime& now, const AppLocalizations& texts) {
    if (entry.attempts == 0)
        return texts.journalQueued();
    if (entry.statusCode == 401)
        return texts.journalWaitingSignIn();
    QString text = texts.journalWaitingConnection(entry.lastError);
    // The next attempt time is added only when it is valid and later than now, so a past or unset
    // time shows no "next attempt".
    if (entry.nextAttemptAt.isValid() && entry.nextAttemptAt > now)
        text += QStringLiteral(" · ") + texts.journalNextAttempt(timeOf(entry.nextAttemptAt));
    return text;
}

} // namespace

QString WaitingOperationTexts::madeAt(const JournalEntry& entry, const AppLocalizations& texts) {
    const QDateTime local = entry.createdAt.toLocalTime();
    return texts.journalMadeAt(formatShortDate(local.date()) + u' ' + timeOf(local));
}

QString WaitingOperationTexts::status(const JournalEntry& entry, const QDateTime& now, const AppLocalizations& texts) {
    switch (entry.state) {
    case JournalState::pending:
        return waiting(entry, now, texts);
    case JournalState::refused:
        // Refused without an answer of its own: the operation it needed was refused, and is named.
        if (!entry.statusCode && !entry.lastError.isEmpty())
            return texts.journalRefusedWith(entry.lastError);
        return texts.journalRefused(entry.lastError);
    case JournalState::stored:
        break;
    }
    // Stored entries leave the switch and get an empty string.
    return QString();
}
