#pragma once
// What was sent to the tax agency and what it answered, beside the billing records (which never change): the
// batches of each seller (aeat_batches) and each record's answer (aeat_submissions). A record with no answer is
// waiting to be sent. Every call works on the connection it is given, inside its caller's transaction.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct AeatWaitingRecord {
    QString id;
    qint64 sequence = 0;
    // ISSUE or CANCELLATION.
    QString kind;
    QString xml;
    QString invoiceNumber;
    // dd-mm-yyyy, as the record and the agency's answer write it.
    QString issueDate;
    QString sellerName;
};

// A record's answer: ACCEPTED, ACCEPTED_WITH_ERRORS or REFUSED, with the agency's code and text for the last two.
struct AeatRecordAnswer {
    QString recordId;
    qint64 sequence = 0;
    QString state;
    QString errorCode;
    QString errorText;
};

struct AeatLastBatch {
    qint64 attempt = 0;
    qint64 sentAtMs = 0;
    // SENDING (no answer yet, or the process stopped while waiting for it), FAILED, or the agency's EstadoEnvio.
    QString outcome;
    qint64 failures = 0;
    std::optional<qint64> waitSeconds;
    std::optional<qint64> answeredAtMs;
    std::optional<QString> error;

    bool answered() const { return answeredAtMs.has_value(); }
};

// The latest record of an invoice's issue (its issue, or its cancellation) and where its sending stands.
struct AeatRecordState {
    QString kind;
    // NOT_SENT, ACCEPTED, ACCEPTED_WITH_ERRORS or REFUSED.
    QString state;
    std::optional<QString> errorCode;
    std::optional<QString> errorText;
    std::optional<qint64> sentAtMs;
    std::optional<qint64> answeredAtMs;
};

struct AeatSellerStatus {
    qint64 waiting = 0;
    qint64 refused = 0;
    std::optional<AeatLastBatch> lastBatch;
};

class AeatSubmissions final {
public:
    explicit AeatSubmissions(QSqlDatabase db) : m_db(std::move(db)) {}

    QStringList sellers() const;
    // The oldest records of the seller without an answer, in chain order.
    std::vector<AeatWaitingRecord> waiting(const QString& sellerTaxId, qint64 limit) const;
    std::optional<AeatLastBatch> lastBatch(const QString& sellerTaxId) const;

    // Notes a batch as it goes out, before the request, so that a stop while waiting for the answer counts as a
    // failed attempt. Gives the batch's id.
    QString noteSent(const QString& sellerTaxId, const std::vector<AeatWaitingRecord>& records, qint64 nowMs);
    void noteFailed(const QString& batchId, const QString& error);
    void noteAnswered(const QString& batchId, const QString& sellerTaxId, const QString& sendingState,
                      std::optional<qint64> waitSeconds, const std::vector<AeatRecordAnswer>& answers, qint64 nowMs);

    // None when the issue has no record.
    std::optional<AeatRecordState> forIssue(const QString& issueId) const;
    AeatSellerStatus status(const QString& sellerTaxId) const;

private:
    QSqlDatabase m_db;
};
