#include "services/journal/journal_outcome.h"

#include <algorithm>

JournalVerdict JournalOutcome::of(std::optional<int> status, bool retryLater) {
    if (!status)
        return JournalVerdict::retry;
    const int code = *status;
    if (code >= 200 && code <= 299)
        return JournalVerdict::stored;
    if (code == 401)
        return JournalVerdict::signIn;
    // A timeout or a busy server says nothing about the request itself.
    if (code == 408 || code == 429 || code >= 500 || retryLater)
        return JournalVerdict::retry;
    if (code >= 400)
        return JournalVerdict::refused;
    return JournalVerdict::retry;
}

std::chrono::milliseconds JournalOutcome::retryDelay(int attempts, std::chrono::milliseconds base,
                                                     std::chrono::milliseconds cap) {
    std::chrono::milliseconds delay = base;
    for (int doubled = 1; doubled < attempts && delay < cap; ++doubled)
        delay *= 2;
    return std::min(delay, cap);
}
