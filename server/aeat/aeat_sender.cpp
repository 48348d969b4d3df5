#include "aeat/aeat_sender.h"

#include "aeat/aeat_answer.h"
#include "aeat/aeat_transport.h"
#include "auth/clock.h"
#include "store/database.h"

#include <QHash>
#include <algorithm>

namespace {

QString keyOf(const QString& number, const QString& date, const QString& operation) {
    return number + QLatin1Char('|') + date + QLatin1Char('|') + operation;
}

QString operationOf(const AeatWaitingRecord& record) {
    return record.kind == QLatin1String("CANCELLATION") ? QStringLiteral("Anulacion") : QStringLiteral("Alta");
}

// A record sent again after its answer was lost is refused as a duplicate of the one the agency holds: that one's
// state is the record's.
QString stateOf(const AeatAnswer::Line& line) {
    if (line.state == QLatin1String("Correcto")) {
        return QStringLiteral("ACCEPTED");
    }
    if (line.state == QLatin1String("AceptadoConErrores")) {
        return QStringLiteral("ACCEPTED_WITH_ERRORS");
    }
    if (line.duplicateState) {
        return *line.duplicateState == QLatin1String("AceptadaConErrores") ? QStringLiteral("ACCEPTED_WITH_ERRORS")
                                                                           : QStringLiteral("ACCEPTED");
    }
    return QStringLiteral("REFUSED");
}

} // namespace

AeatSender::AeatSender(Database& database, const Clock& clock, AeatTransport& transport, AeatParty representative,
                       Log log)
    : m_database(database), m_clock(clock), m_transport(transport), m_representative(std::move(representative)),
      m_log(std::move(log)) {}

qint64 AeatSender::nextDueMs(const std::optional<AeatLastBatch>& last) {
    if (!last) {
        return 0;
    }
    if (last->answered()) {
        return *last->answeredAtMs + last->waitSeconds.value_or(kDefaultWaitSeconds) * 1000;
    }
    const auto doublings = std::min<qint64>(last->failures - 1, 6);
    const auto retry = std::min(kDefaultWaitSeconds << std::max<qint64>(doublings, 0), kLongestRetrySeconds);
    return last->sentAtMs + retry * 1000;
}

std::optional<qint64> AeatSender::sendDue() {
    std::optional<qint64> next;
    const auto sellers = m_database.read([](QSqlDatabase& db) { return AeatSubmissions(db).sellers(); });
    for (const auto& seller : sellers) {
        for (qint64 firstSent = 0;;) {
            const auto [last, records] = m_database.read([&seller](QSqlDatabase& db) {
                const AeatSubmissions submissions(db);
                return std::make_pair(submissions.lastBatch(seller),
                                      submissions.waiting(seller, AeatEnvelope::kMaxRecords));
            });
            if (records.empty()) {
                break;
            }
            // An answer that spoke of none of the records it was sent is not asked again before the usual wait.
            const auto due = records.front().sequence == firstSent
                                 ? std::max(nextDueMs(last), last->sentAtMs + kDefaultWaitSeconds * 1000)
                                 : nextDueMs(last);
            if (due > m_clock.nowMs()) {
                next = std::min(next.value_or(due), due);
                break;
            }
            firstSent = records.front().sequence;
            send(seller, records);
        }
    }
    return next;
}

void AeatSender::send(const QString& sellerTaxId, const std::vector<AeatWaitingRecord>& records) {
    std::vector<QString> texts;
    texts.reserve(records.size());
    for (const auto& record : records) {
        texts.push_back(record.xml);
    }
    // The header names the seller as its latest record in the batch does.
    const auto envelope = AeatEnvelope::build({records.back().sellerName, sellerTaxId}, m_representative, texts);
    const auto batchId = m_database.write(
        [&](QSqlDatabase& db) { return AeatSubmissions(db).noteSent(sellerTaxId, records, m_clock.nowMs()); });
    const auto reply = m_transport.post(envelope);
    const auto answer = reply.answered ? AeatAnswer::parse(reply.body) : std::nullopt;
    const auto batch = QStringLiteral("AEAT batch of %1 records of %2").arg(records.size()).arg(sellerTaxId);
    if (answer) {
        keepAnswer(batchId, sellerTaxId, records, *answer);
        note(batch + QStringLiteral(": ") + answer->sendingState);
        return;
    }
    const auto why = whyUnanswered(reply);
    m_database.write([&](QSqlDatabase& db) { AeatSubmissions(db).noteFailed(batchId, why); });
    note(batch + QStringLiteral(" not answered: ") + why);
}

void AeatSender::note(const QString& line) const {
    if (m_log) {
        m_log(line.toStdString());
    }
}

void AeatSender::keepAnswer(const QString& batchId, const QString& sellerTaxId,
                            const std::vector<AeatWaitingRecord>& records, const AeatAnswer& answer) {
    QHash<QString, const AeatAnswer::Line*> lines;
    for (const auto& line : answer.lines) {
        lines.insert(keyOf(line.invoiceNumber, line.issueDate, line.operation), &line);
    }
    // A record the answer does not speak of stays waiting and goes again with the next batch.
    std::vector<AeatRecordAnswer> answers;
    for (const auto& record : records) {
        const auto* line = lines.value(keyOf(record.invoiceNumber, record.issueDate, operationOf(record)));
        if (line == nullptr) {
            continue;
        }
        const auto state = stateOf(*line);
        // A duplicate's code says only that it was sent before.
        const bool withError = state != QLatin1String("ACCEPTED");
        answers.push_back({record.id, record.sequence, state, withError ? line->errorCode : QString(),
                           withError ? line->errorText : QString()});
    }
    m_database.write([&](QSqlDatabase& db) {
        AeatSubmissions(db).noteAnswered(batchId, sellerTaxId, answer.sendingState, answer.waitSeconds, answers,
                                         m_clock.nowMs());
    });
}

QString AeatSender::whyUnanswered(const AeatReply& reply) {
    if (!reply.answered) {
        return QStringLiteral("No answer from the AEAT: ") + reply.error;
    }
    const auto fault = AeatAnswer::fault(reply.body);
    return QStringLiteral("The AEAT answered HTTP %1: %2")
        .arg(reply.status)
        .arg(fault.isEmpty() ? QString::fromUtf8(reply.body.left(300)).simplified() : fault);
}
