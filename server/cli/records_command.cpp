/*
 * Implements the records command, whose first argument picks verify or export and whose remaining
 * arguments are options. Both actions open the database, migrate it, and walk every kept billing
 * record through KeptRecords::inChainOrder. verify feeds each record to a ChainCheck and throws
 * naming the first break. export parses each record's XML only to name its file and writes the
 * stored XML unchanged.
 */
#include "cli/records_command.h"

#include "auth/clock.h"
#include "cli/argument_list.h"
#include "cli/storage_options.h"
#include "cli/usage_error.h"
#include "invoice/billing_record_xml.h"
#include "invoice/chain_check.h"
#include "invoice/kept_records.h"
#include "store/database.h"
#include "store/schema_migrations.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>
#include <stdexcept>

namespace {

int verify(Database& database) {
    ChainCheck check;
    KeptRecords::inChainOrder(database, [&check](const KeptRecord& record) { return check.add(record); });
    // A break throws, so CommandLine reports it and the process exits with 1 rather than 0.
    if (check.firstBreak()) {
        throw std::runtime_error("the billing records are broken: " + check.firstBreak()->toStdString());
    }
    std::printf("%lld billing records verified in %lld seller chain%s: every fingerprint and link holds\n",
                static_cast<long long>(check.records()), static_cast<long long>(check.chains()),
                check.chains() == 1 ? "" : "s");
    return 0;
}

// "B12345674-000001-alta-F2026-000001.xml": the seller, the place in its chain, the kind and the invoice.
QString fileName(const KeptRecord& record, const BillingRecordXml::Kept& kept) {
    return QStringLiteral("%1-%2-%3-%4.xml")
        .arg(record.sellerTaxId)
        .arg(record.sequence, 6, 10, QLatin1Char('0'))
        .arg(kept.facts.cancellation ? QStringLiteral("anulacion") : QStringLiteral("alta"))
        .arg(kept.facts.invoiceNumber);
}

int exportTo(Database& database, const QString& folder) {
    QDir out(folder);
    // Refusing a non-empty folder keeps an export from mixing with the files of an earlier one; a
    // missing folder is created below.
    if (out.exists() && !out.isEmpty()) {
        throw std::runtime_error("the folder " + folder.toStdString() + " is not empty; export into a new one");
    }
    // mkpath also succeeds when the folder already exists, so an existing empty folder passes.
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    }
    qint64 written = 0;
    KeptRecords::inChainOrder(database, [&](const KeptRecord& record) {
        // A record that does not parse stops the export, and the files already written stay in
        // place.
        const auto kept = BillingRecordXml::read(record.xml);
        if (!kept) {
            throw std::runtime_error("record " + std::to_string(record.sequence) + " of " +
                                     record.sellerTaxId.toStdString() + " is not a billing record");
        }
        // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves
        // no partial record file.
        QSaveFile file(out.filePath(fileName(record, *kept)));
        if (!file.open(QIODevice::WriteOnly) || file.write(record.xml.toUtf8()) < 0 || !file.commit()) {
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        }
        ++written;
        return true;
    });
    std::printf("%lld billing records written to %s\n", static_cast<long long>(written),
                out.absolutePath().toUtf8().constData());
    return 0;
}

} // namespace

QString RecordsCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server records verify [--data DIR] [--db URL]\n"
        "       tallyvane-server records export --out DIR [--data DIR] [--db URL]\n"
        "\n"
        "The billing records of every seller, as an inspection asks for them.\n"
        "  verify   recomputes every fingerprint and checks the order of every chain; names the first break and\n"
        "           exits with 1 when there is one\n"
        "  export   writes each record as an XML file of its own into a new or empty folder, named\n"
        "           NIF-SEQUENCE-KIND-NUMBER.xml so that the files sort in chain order\n"
        "\n"
        "  --out DIR    where export writes\n"
        "  --data DIR   data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL     sqlite:PATH (default: tallyvane.db in the data folder) or postgres:CONNINFO\n");
}

int RecordsCommand::run(const QStringList& arguments) {
    const auto action = arguments.value(0);
    const ArgumentList args(arguments.mid(1), {QStringLiteral("out"), QStringLiteral("data"), QStringLiteral("db")},
                            {});
    // Help is given both for "records --help" as the action and for "--help" among the options, as
    // in "records export --help".
    if (action == QStringLiteral("--help") || args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    if (action != QStringLiteral("verify") && action != QStringLiteral("export")) {
        throw UsageError(action.isEmpty() ? "records needs verify or export"
                                          : "records has no action '" + action.toStdString() + "'");
    }
    const auto out = args.value(QStringLiteral("out"));
    // --out is required by export and refused by verify, so each action accepts only its own
    // options.
    if (action == QStringLiteral("export") && (!out || out->isEmpty())) {
        throw UsageError("records export needs --out DIR");
    }
    if (action == QStringLiteral("verify") && out) {
        throw UsageError("records verify takes no --out");
    }
    const auto storage = StorageOptions::resolve(args);
    Database database(storage.database);
    // Migrated before the records are read, the same step AccountStorage takes.
    SchemaMigrations::apply(database, SystemClock().nowMs());
    return action == QStringLiteral("verify") ? verify(database) : exportTo(database, *out);
}
