#include "aeat/aeat_submissions.h"

#include "invoice/billing_record_xml.h"
#include "store/invoice_number.h"
#include "store/record_id.h"
#include "store/sql_statement.h"

#include <QDate>

namespace {

const QString kWaiting = QStringLiteral(" NOT EXISTS (SELECT 1 FROM aeat_submissions s WHERE s.record_id = r.id)");

} // namespace

QStringList AeatSubmissions::sellers() const {
    SqlStatement query(m_db, QStringLiteral("SELECT seller_tax_id FROM billing_chains ORDER BY seller_tax_id"));
    QStringList sellers;
    for (bool row = query.exec(); row; row = query.next()) {
        sellers << query.text(0);
    }
    return sellers;
}

std::vector<AeatWaitingRecord> AeatSubmissions::waiting(const QString& sellerTaxId, qint64 limit) const {
    SqlStatement query(m_db, QStringLiteral("SELECT r.id, r.sequence, r.kind, r.xml, i.series, i.series_year,"
                                            " i.number, i.issue_date, i.seller_legal_name"
                                            " FROM billing_records r JOIN invoice_issues i ON i.id = r.issue_id"
                                            " WHERE r.seller_tax_id = ? AND") +
                                 kWaiting + QStringLiteral(" ORDER BY r.sequence LIMIT ?"));
    std::vector<AeatWaitingRecord> records;
    for (bool row = query.bind(sellerTaxId).bind(limit).exec(); row; row = query.next()) {
        const InvoiceNumber number{query.text(4), query.integer(5), query.integer(6)};
        records.push_back({query.text(0), query.integer(1), query.text(2), query.text(3), number.text(),
                           BillingRecordXml::date(QDate::fromString(query.text(7), Qt::ISODate)), query.text(8)});
    }
    return records;
}

std::optional<AeatLastBatch> AeatSubmissions::lastBatch(const QString& sellerTaxId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT attempt, sent_at, outcome, failures, wait_seconds, answered_at,"
                                            " error FROM aeat_batches WHERE seller_tax_id = ?"
                                            " ORDER BY attempt DESC LIMIT 1"));
    if (!query.bind(sellerTaxId).exec()) {
        return std::nullopt;
    }
    return AeatLastBatch{query.integer(0),         query.integer(1),         query.text(2),        query.integer(3),
                         query.optionalInteger(4), query.optionalInteger(5), query.optionalText(6)};
}

QString AeatSubmissions::noteSent(const QString& sellerTaxId, const std::vector<AeatWaitingRecord>& records,
                                  qint64 nowMs) {
    const auto last = lastBatch(sellerTaxId);
    // Counted as failed until its answer comes.
    const qint64 failures = last && !last->answered() ? last->failures + 1 : 1;
    const auto id = RecordId::create();
    SqlStatement(m_db, QStringLiteral("INSERT INTO aeat_batches (id, seller_tax_id, attempt, first_sequence,"
                                      " last_sequence, records, sent_at, outcome, failures)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, 'SENDING', ?)"))
        .bind(id)
        .bind(sellerTaxId)
        .bind(last ? last->attempt + 1 : qint64{1})
        .bind(records.front().sequence)
        .bind(records.back().sequence)
        .bind(static_cast<qint64>(records.size()))
        .bind(nowMs)
        .bind(failures)
        .exec();
    return id;
}

void AeatSubmissions::noteFailed(const QString& batchId, const QString& error) {
    SqlStatement(m_db, QStringLiteral("UPDATE aeat_batches SET outcome = 'FAILED', error = ? WHERE id = ?"))
        .bind(error)
        .bind(batchId)
        .exec();
}

void AeatSubmissions::noteAnswered(const QString& batchId, const QString& sellerTaxId, const QString& sendingState,
                                   std::optional<qint64> waitSeconds, const std::vector<AeatRecordAnswer>& answers,
                                   qint64 nowMs) {
    SqlStatement(m_db, QStringLiteral("UPDATE aeat_batches SET outcome = ?, failures = 0, wait_seconds = ?,"
                                      " answered_at = ? WHERE id = ?"))
        .bind(sendingState)
        .bind(waitSeconds)
        .bind(nowMs)
        .bind(batchId)
        .exec();
    for (const auto& answer : answers) {
        SqlStatement(m_db, QStringLiteral("INSERT INTO aeat_submissions (record_id, seller_tax_id, sequence, batch_id,"
                                          " state, error_code, error_text, answered_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
                                          " ON CONFLICT (record_id) DO NOTHING"))
            .bind(answer.recordId)
            .bind(sellerTaxId)
            .bind(answer.sequence)
            .bind(batchId)
            .bind(answer.state)
            .bind(answer.errorCode.isEmpty() ? std::nullopt : std::optional<QString>(answer.errorCode))
            .bind(answer.errorText.isEmpty() ? std::nullopt : std::optional<QString>(answer.errorText))
            .bind(nowMs)
            .exec();
    }
}

std::optional<AeatRecordState> AeatSubmissions::forIssue(const QString& issueId) const {
    SqlStatement query(m_db, QStringLiteral("SELECT r.kind, COALESCE(s.state, 'NOT_SENT'), s.error_code,"
                                            " s.error_text, b.sent_at, s.answered_at FROM billing_records r"
                                            " LEFT JOIN aeat_submissions s ON s.record_id = r.id"
                                            " LEFT JOIN aeat_batches b ON b.id = s.batch_id"
                                            " WHERE r.issue_id = ? ORDER BY r.sequence DESC LIMIT 1"));
    if (!query.bind(issueId).exec()) {
        return std::nullopt;
    }
    return AeatRecordState{
        query.text(0),           query.text(1), query.optionalText(2), query.optionalText(3), query.optionalInteger(4),
        query.optionalInteger(5)};
}

AeatSellerStatus AeatSubmissions::status(const QString& sellerTaxId) const {
    SqlStatement counts(m_db, QStringLiteral("SELECT (SELECT COUNT(*) FROM billing_records r"
                                             " WHERE r.seller_tax_id = ? AND") +
                                  kWaiting +
                                  QStringLiteral("), (SELECT COUNT(*) FROM aeat_submissions"
                                                 " WHERE seller_tax_id = ? AND state = 'REFUSED')"));
    counts.bind(sellerTaxId).bind(sellerTaxId).exec();
    return {counts.integer(0), counts.integer(1), lastBatch(sellerTaxId)};
}
