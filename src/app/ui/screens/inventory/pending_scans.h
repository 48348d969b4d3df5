#pragma once
// The codes a scanning screen has read but not yet put into its batch: those whose lookup is still running, those
// the lookup did not find, waiting for the form one at a time, and those whose lookup failed, held to be looked up
// again. A code read again while it waits is counted here, so a reader that sends one code twice in quick
// succession books two units and starts one lookup.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class PendingScans final {
public:
    enum class Outcome { startLookup, counted };

    struct Waiting {
        QString code;
        // How many times the code was read.
        std::int64_t count = 1;

        friend bool operator==(const Waiting&, const Waiting&) = default;
    };

    // A code that is not in the batch: a new one needs a lookup; one already waiting counts once more.
    Outcome scan(const QString& code);
    // The lookup of `code` found its item: how many times it was read (0 when it was not waiting).
    std::int64_t found(const QString& code);
    // The lookup of `code` found nothing: it waits for the form, behind any code already waiting.
    void missed(const QString& code);
    // The lookup of `code` failed: it is held, in its place, until retryHeld().
    void failed(const QString& code);
    // The held codes, in the order read, now looking up again.
    QStringList retryHeld();
    // The first code waiting for the form, taken out; none while no lookup has missed.
    std::optional<Waiting> takeNextForForm();

    bool isEmpty() const { return m_entries.isEmpty(); }
    bool isLookingUp() const;
    // Every read still waiting, lookups, held codes and forms together.
    std::int64_t totalCount() const;

private:
    enum class State { lookingUp, forForm, held };

    struct Entry {
        Waiting waiting;
        State state = State::lookingUp;
    };

    Entry* find(const QString& code);

    QList<Entry> m_entries;
};
