// Building and sending one batch of 1,000 billing records to the stand-in AEAT of the tests (HTTPS with a client
// certificate on 127.0.0.1, each request checked against SuministroLR.xsd): reads the oldest records waiting, builds
// the SOAP request, posts it, reads the answer and keeps every record's state. Each run starts from records not sent
// and a new stand-in. Run it through bench/server_aeat_batch.sh, which seeds the records first.
// Usage: server_aeat_batch DIR RUNS   (TALLYVANE_AEAT_SCHEMAS names the schemas' folder)
#include "aeat/aeat_envelope.h"
#include "aeat/aeat_https_transport.h"
#include "aeat/aeat_sender.h"
#include "aeat/aeat_settings.h"
#include "aeat/aeat_submissions.h"
#include "auth/clock.h"
#include "server/aeat_stand_in.h"
#include "server/aeat_test_certificates.h"
#include "store/database.h"
#include "store/schema_migrations.h"
#include "store/sql_statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Times the round trip to the stand-in (TLS, the post, its schema check and answer) apart from the sender's own work.
class TimedTransport final : public AeatTransport {
public:
    explicit TimedTransport(AeatTransport& inner) : m_inner(inner) {}
    AeatReply post(const QByteArray& envelope) override {
        QElapsedTimer timer;
        timer.start();
        auto reply = m_inner.post(envelope);
        m_ms += msSince(timer);
        return reply;
    }
    double ms() const { return m_ms; }

private:
    AeatTransport& m_inner;
    double m_ms = 0;
};

void forgetAnswers(Database& database) {
    database.write([](QSqlDatabase& db) {
        SqlStatement(db, QStringLiteral("DELETE FROM aeat_submissions")).exec();
        SqlStatement(db, QStringLiteral("DELETE FROM aeat_batches")).exec();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    const auto schemas = qEnvironmentVariable("TALLYVANE_AEAT_SCHEMAS");
    if (arguments.size() < 3 || schemas.isEmpty()) {
        std::fprintf(stderr, "usage: TALLYVANE_AEAT_SCHEMAS=DIR server_aeat_batch DATA_DIR RUNS\n");
        return 2;
    }
    const SystemClock clock;
    Database database(DatabaseUrl::sqliteFile(QDir(arguments[1]).filePath(QStringLiteral("tallyvane.db"))));
    SchemaMigrations::apply(database, clock.nowMs());
    const AeatTestCertificates certificates;

    for (int run = 1; run <= arguments[2].toInt(); ++run) {
        forgetAnswers(database);
        AeatStandIn aeat(certificates, schemas);
        AeatSettings settings;
        settings.endpoint = aeat.endpoint();
        settings.certificatePath = certificates.clientPkcs12();
        settings.passwordFile = certificates.passwordFile();
        settings.caCertificatesPath = certificates.authority();
        AeatHttpsTransport https(settings);
        TimedTransport transport(https);

        QElapsedTimer timer;
        timer.start();
        const auto seller = database.read([](QSqlDatabase& db) { return AeatSubmissions(db).sellers().front(); });
        const auto records = database.read(
            [&seller](QSqlDatabase& db) { return AeatSubmissions(db).waiting(seller, AeatEnvelope::kMaxRecords); });
        const double read = msSince(timer);
        timer.restart();
        std::vector<QString> texts;
        for (const auto& record : records) {
            texts.push_back(record.xml);
        }
        const auto envelope = AeatEnvelope::build({records.back().sellerName, seller}, {}, texts);
        const double built = msSince(timer);

        timer.restart();
        AeatSender(database, clock, transport).sendDue();
        const double sent = msSince(timer);
        const auto accepted = database.read([](QSqlDatabase& db) {
            SqlStatement count(db, QStringLiteral("SELECT COUNT(*) FROM aeat_submissions WHERE state = 'ACCEPTED'"));
            count.exec();
            return count.integer(0);
        });
        std::printf("run %d: %zu records, request %lld KiB; read %.1f ms, built %.1f ms; whole batch sent and kept"
                    " %.1f ms, of which the round trip to the stand-in %.1f ms; accepted %lld, batches %d\n",
                    run, records.size(), static_cast<long long>(envelope.size() / 1024), read, built, sent,
                    transport.ms(), static_cast<long long>(accepted), aeat.requests());
    }
    return 0;
}
