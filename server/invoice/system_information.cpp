#include "invoice/system_information.h"

#include "store/sql_statement.h"

SystemInformation SystemInformation::forSeller(const QSqlDatabase& db, const QString& sellerTaxId) {
    SystemInformation system;
    // Set by the build (server/CMakeLists.txt): the producer's legal identity and the release.
    system.producerName = QStringLiteral(TALLYVANE_PRODUCER_NAME);
    system.producerTaxId = QStringLiteral(TALLYVANE_PRODUCER_NIF);
    system.systemName = QStringLiteral("Tallyvane");
    system.systemId = QStringLiteral("TV");
    system.version = QStringLiteral(TALLYVANE_VERSION);
    SqlStatement installation(db, QStringLiteral("SELECT number FROM installation WHERE id = 1"));
    system.installationNumber = installation.exec() ? installation.text(0) : QString();
    SqlStatement others(db, QStringLiteral("SELECT 1 FROM workshops WHERE seller_tax_id IS NOT NULL"
                                           " AND seller_tax_id <> ? LIMIT 1"));
    system.severalTaxpayers = others.bind(sellerTaxId).exec();
    return system;
}
