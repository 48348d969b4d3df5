#include "invoice/chain_check.h"

#include "invoice/billing_record_xml.h"

bool ChainCheck::add(const KeptRecord& record) {
    if (m_break) {
        return false;
    }
    if (record.sellerTaxId != m_seller) {
        m_seller = record.sellerTaxId;
        m_sequence = 0;
        m_previous.clear();
        ++m_chains;
    }
    if (record.sequence != m_sequence + 1) {
        return fail(record,
                    QStringLiteral("comes after record %1: record %2 is missing").arg(m_sequence).arg(m_sequence + 1));
    }
    const auto kept = BillingRecordXml::read(record.xml);
    if (!kept) {
        return fail(record, QStringLiteral("its XML is not a record of issue or cancellation"));
    }
    const bool cancellation = record.kind == QLatin1String("CANCELLATION");
    if (kept->facts.cancellation != cancellation || kept->facts.sellerTaxId != record.sellerTaxId) {
        return fail(record, QStringLiteral("its XML is of another kind or seller than the record"));
    }
    if (record.previousFingerprint != m_previous || kept->facts.previous != m_previous) {
        return fail(record, QStringLiteral("does not name the fingerprint of the record before it"));
    }
    if (kept->fingerprint != record.fingerprint || kept->facts.value() != record.fingerprint) {
        return fail(record, QStringLiteral("its fingerprint does not match its fields"));
    }
    m_sequence = record.sequence;
    m_previous = record.fingerprint;
    ++m_records;
    return true;
}

bool ChainCheck::fail(const KeptRecord& record, const QString& what) {
    m_break = QStringLiteral("chain %1, record %2: %3").arg(record.sellerTaxId).arg(record.sequence).arg(what);
    return false;
}
