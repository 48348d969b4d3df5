#pragma once
// Sends each seller's billing records to the tax agency in chain order, a batch of at most 1,000 at a time, and
// keeps the agency's answer for every record. Between batches of a seller it waits what the last answer asked for
// (TiempoEsperaEnvio; 60 s when it said nothing); after an attempt that got no answer it tries the same records
// again, waiting twice as long each time and never more than an hour. A refused record is not sent again: it is
// corrected by a new record. The pace is read back from the batches kept, so it holds across restarts.

#include "aeat/aeat_envelope.h"
#include "aeat/aeat_submissions.h"

#include <functional>
#include <optional>
#include <string>

class AeatAnswer;
class AeatTransport;
class Clock;
class Database;
struct AeatReply;

class AeatSender final {
public:
    static constexpr qint64 kDefaultWaitSeconds = 60;
    static constexpr qint64 kLongestRetrySeconds = 3600;

    using Log = std::function<void(const std::string&)>;

    // `representative` is empty when the certificate is the seller's own; `log`, when given, gets a line per batch.
    AeatSender(Database& database, const Clock& clock, AeatTransport& transport, AeatParty representative = {},
               Log log = {});

    // Sends every batch that is due now; gives when the next one is due (ms since 1970), none when nothing waits.
    std::optional<qint64> sendDue();
    // When a seller's next batch may go after the one given (none: at once).
    static qint64 nextDueMs(const std::optional<AeatLastBatch>& last);

private:
    void send(const QString& sellerTaxId, const std::vector<AeatWaitingRecord>& records);
    void keepAnswer(const QString& batchId, const QString& sellerTaxId, const std::vector<AeatWaitingRecord>& records,
                    const AeatAnswer& answer);
    static QString whyUnanswered(const AeatReply& reply);
    void note(const QString& line) const;

    Database& m_database;
    const Clock& m_clock;
    AeatTransport& m_transport;
    AeatParty m_representative;
    Log m_log;
};
