#pragma once
// Checks billing records as an inspector would, given them in chain order: every chain numbered 1, 2, 3... without
// a gap, each record naming the fingerprint of the one before it (in its row and in its XML), and each fingerprint
// recomputed from the fields of the record's own XML. The first break is described and the check stops there.

#include "invoice/kept_records.h"

#include <QString>
#include <optional>

class ChainCheck final {
public:
    // False once a break is found; later records are not looked at.
    bool add(const KeptRecord& record);

    const std::optional<QString>& firstBreak() const { return m_break; }
    qint64 records() const { return m_records; }
    qint64 chains() const { return m_chains; }

private:
    bool fail(const KeptRecord& record, const QString& what);

    QString m_seller;
    qint64 m_sequence = 0;
    QString m_previous;
    qint64 m_records = 0;
    qint64 m_chains = 0;
    std::optional<QString> m_break;
};
