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
    SqlStatement facts(db, QStringLiteral("SELECT (SELECT number FROM installation WHERE id = 1),"
                                          " EXISTS (SELECT 1 FROM workshops WHERE seller_tax_id IS NOT NULL"
                                          " AND seller_tax_id <> ?)"));
    facts.bind(sellerTaxId).exec();
    system.installationNumber = facts.text(0);
    system.severalTaxpayers = facts.integer(1) != 0;
    return system;
}
