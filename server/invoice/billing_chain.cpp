#include "invoice/billing_chain.h"

#include "invoice/billing_record_xml.h"
#include "invoice/system_information.h"
#include "store/invoice_number.h"
#include "store/record_id.h"
#include "store/sql_statement.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace {

RecordFingerprint factsOf(const InvoiceIssue& issue, const std::optional<ChainLink>& previous, qint64 atMs) {
    RecordFingerprint facts;
    facts.sellerTaxId = issue.sellerTaxId();
    facts.invoiceNumber = issue.numberText();
    facts.issueDate = BillingRecordXml::date(issue.issueDate);
    facts.previous = previous ? previous->fingerprint : QString();
    facts.generatedAt = BillingChain::spanishTime(atMs);
    return facts;
}

} // namespace

QString BillingChain::spanishTime(qint64 ms) {
    static const QTimeZone spain(QByteArrayLiteral("Europe/Madrid"));
    return QDateTime::fromMSecsSinceEpoch(ms, spain).toString(Qt::ISODate);
}

void BillingChain::recordIssue(const InvoiceIssue& issue, const QString& description, qint64 vatBasisPoints,
                               const std::optional<InvoiceIssue>& rectified) {
    const auto place = nextPlace(issue.sellerTaxId());
    auto facts = factsOf(issue, place.previous, place.atMs);
    facts.invoiceKind = issue.kind;
    facts.vatTotal = BillingRecordXml::amount(issue.vat);
    facts.total = BillingRecordXml::amount(issue.total);
    IssueContent content{*issue.seller.legalName, description, issue.buyer, vatBasisPoints, issue.total - issue.vat};
    if (rectified) {
        content.rectified = InvoiceIdentity{rectified->sellerTaxId(), rectified->numberText(),
                                            BillingRecordXml::date(rectified->issueDate)};
    }
    const auto system = SystemInformation::forSeller(m_db, issue.sellerTaxId());
    append(issue, QStringLiteral("ISSUE"), place, facts.value(),
           BillingRecordXml::issue(facts, content, place.previous, system));
}

void BillingChain::recordCancellation(const InvoiceIssue& issue) {
    const auto place = nextPlace(issue.sellerTaxId());
    auto facts = factsOf(issue, place.previous, place.atMs);
    facts.cancellation = true;
    const auto system = SystemInformation::forSeller(m_db, issue.sellerTaxId());
    append(issue, QStringLiteral("CANCELLATION"), place, facts.value(),
           BillingRecordXml::cancellation(facts, place.previous, system));
}

BillingChain::Place BillingChain::nextPlace(const QString& sellerTaxId) {
    // The chain's row stays locked until the record is committed: whoever appends next waits and then sees it.
    SqlStatement sequence(m_db, QStringLiteral("INSERT INTO billing_chains (seller_tax_id, last_sequence) VALUES (?, 1)"
                                               " ON CONFLICT (seller_tax_id)"
                                               " DO UPDATE SET last_sequence = billing_chains.last_sequence + 1"
                                               " RETURNING last_sequence"));
    sequence.bind(sellerTaxId).exec();
    Place place;
    place.sequence = sequence.integer(0);
    place.atMs = m_nowMs;
    SqlStatement previous(m_db, QStringLiteral("SELECT r.fingerprint, r.created_at, i.series, i.series_year, i.number,"
                                               " i.issue_date FROM billing_records r"
                                               " JOIN invoice_issues i ON i.id = r.issue_id"
                                               " WHERE r.seller_tax_id = ? AND r.sequence = ?"));
    if (previous.bind(sellerTaxId).bind(place.sequence - 1).exec()) {
        const InvoiceNumber number{previous.text(2), previous.integer(3), previous.integer(4)};
        place.previous =
            ChainLink{sellerTaxId, number.text(),
                      BillingRecordXml::date(QDate::fromString(previous.text(5), Qt::ISODate)), previous.text(0)};
        // Another process's clock may run a little ahead: the chain's times never go back.
        place.atMs = std::max(m_nowMs, previous.integer(1));
    }
    return place;
}

void BillingChain::append(const InvoiceIssue& issue, const QString& kind, const Place& place,
                          const QString& fingerprint, const QString& xml) {
    SqlStatement(m_db, QStringLiteral("INSERT INTO billing_records (id, seller_tax_id, sequence, kind, issue_id,"
                                      " previous_fingerprint, fingerprint, xml, created_at)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(RecordId::create())
        .bind(issue.sellerTaxId())
        .bind(place.sequence)
        .bind(kind)
        .bind(issue.id)
        .bind(place.previous ? place.previous->fingerprint : QString())
        .bind(fingerprint)
        .bind(xml)
        .bind(place.atMs)
        .exec();
}
