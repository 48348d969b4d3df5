#pragma once
// What the list of waiting operations says of one journal entry: when it was made, and why it waits (queued, for
// the connection and until when, for a new sign-in) or why it was refused (the backend's reason, or the earlier
// operation it needed).

#include "services/journal/journal_entry.h"

#include <QDateTime>
#include <QString>

class AppLocalizations;

class WaitingOperationTexts final {
public:
    WaitingOperationTexts() = delete;

    static QString madeAt(const JournalEntry& entry, const AppLocalizations& texts);
    // `now` decides whether the next attempt is still to come.
    static QString status(const JournalEntry& entry, const QDateTime& now, const AppLocalizations& texts);
};
