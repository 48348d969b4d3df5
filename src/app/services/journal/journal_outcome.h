#pragma once
// What an answer to a journal entry means for it: stored, refused for good, to be sent again later, or waiting for
// the user to sign in again; and how long to wait before the next attempt.

#include <chrono>
#include <optional>

enum class JournalVerdict { stored, refused, retry, signIn };

class JournalOutcome final {
public:
    JournalOutcome() = delete;

    // `status` is none when no answer arrived; `retryLater` when the answer asked for the request again later (the
    // backend still runs an earlier attempt with the same key).
    static JournalVerdict of(std::optional<int> status, bool retryLater = false);
    // Growing waits after `attempts` failed attempts: `base`, twice that, ... never more than `cap`.
    static std::chrono::milliseconds retryDelay(int attempts, std::chrono::milliseconds base,
                                                std::chrono::milliseconds cap);
};
