#include "ui/screens/inventory/pending_scans.h"

#include <algorithm>

PendingScans::Outcome PendingScans::scan(const QString& code) {
    if (Entry* entry = find(code)) {
        ++entry->waiting.count;
        return Outcome::counted;
    }
    m_entries.append({{code, 1}, State::lookingUp});
    return Outcome::startLookup;
}

std::int64_t PendingScans::found(const QString& code) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).waiting.code == code) {
            const std::int64_t count = m_entries.at(i).waiting.count;
            m_entries.removeAt(i);
            return count;
        }
    }
    return 0;
}

void PendingScans::missed(const QString& code) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).waiting.code != code)
            continue;
        // Forms open in the order their lookups missed.
        Entry entry = m_entries.takeAt(i);
        entry.state = State::forForm;
        m_entries.append(entry);
        return;
    }
}

void PendingScans::failed(const QString& code) {
    if (Entry* entry = find(code))
        entry->state = State::held;
}

QStringList PendingScans::retryHeld() {
    QStringList codes;
    for (Entry& entry : m_entries) {
        if (entry.state != State::held)
            continue;
        entry.state = State::lookingUp;
        codes.append(entry.waiting.code);
    }
    return codes;
}

std::optional<PendingScans::Waiting> PendingScans::takeNextForForm() {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).state == State::forForm)
            return m_entries.takeAt(i).waiting;
    return std::nullopt;
}

bool PendingScans::isLookingUp() const {
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry& entry) { return entry.state == State::lookingUp; });
}

std::int64_t PendingScans::totalCount() const {
    std::int64_t total = 0;
    for (const Entry& entry : m_entries)
        total += entry.waiting.count;
    return total;
}

PendingScans::Entry* PendingScans::find(const QString& code) {
    for (Entry& entry : m_entries)
        if (entry.waiting.code == code)
            return &entry;
    return nullptr;
}
