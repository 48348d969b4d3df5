#include "ui/screens/inventory/pending_scans.h"

PendingScans::Outcome PendingScans::scan(const QString& code) {
    if (Entry* entry = find(code)) {
        ++entry->waiting.count;
        return Outcome::counted;
    }
    m_entries.append({{code, 1}, true});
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
        entry.lookingUp = false;
        m_entries.append(entry);
        return;
    }
}

std::optional<PendingScans::Waiting> PendingScans::takeNextForForm() {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (!m_entries.at(i).lookingUp)
            return m_entries.takeAt(i).waiting;
    return std::nullopt;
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
