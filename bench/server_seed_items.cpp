// Fills a tallyvane-server database for the search benchmark: a user, a workshop with one inventory of COUNT items
// named as a workshop's catalogue is (a part, its kind, a brand and a model number, with accents) under valid EAN-13
// codes, written through the server's own stores in large transactions. Prints the ids and credentials as shell
// assignments.
// Usage: server_seed_items DB_URL COUNT   (DB_URL as --db takes it: sqlite:PATH or postgres:CONNINFO)
#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "auth/random_bytes.h"
#include "auth/user_accounts.h"
#include "store/database.h"
#include "store/database_url.h"
#include "store/demo_catalog.h"
#include "store/gs1_code.h"
#include "store/inventory_store.h"
#include "store/item_store.h"
#include "store/schema_migrations.h"
#include "store/stock_ledger.h"
#include "store/user_store.h"
#include "store/workshop_store.h"

#include <QCoreApplication>
#include <cstdio>
#include <sodium.h>

namespace {

constexpr qint64 kBatch = 5000;

const QStringList kParts = {
    QStringLiteral("Bujía"),    QStringLiteral("Cámara"),     QStringLiteral("Cadena"),  QStringLiteral("Pastilla"),
    QStringLiteral("Cubierta"), QStringLiteral("Rodamiento"), QStringLiteral("Cable"),   QStringLiteral("Funda"),
    QStringLiteral("Manillar"), QStringLiteral("Piñón"),      QStringLiteral("Plato"),   QStringLiteral("Pedal"),
    QStringLiteral("Sillín"),   QStringLiteral("Tija"),       QStringLiteral("Radio"),   QStringLiteral("Llanta"),
    QStringLiteral("Buje"),     QStringLiteral("Tornillo"),   QStringLiteral("Tuerca"),  QStringLiteral("Arandela"),
    QStringLiteral("Junta"),    QStringLiteral("Filtro"),     QStringLiteral("Correa"),  QStringLiteral("Batería"),
    QStringLiteral("Bombilla"), QStringLiteral("Espejo"),     QStringLiteral("Maneta"),  QStringLiteral("Pinza"),
    QStringLiteral("Disco"),    QStringLiteral("Zapata"),     QStringLiteral("Válvula"), QStringLiteral("Parche"),
    QStringLiteral("Grasa"),    QStringLiteral("Aceite"),     QStringLiteral("Líquido"), QStringLiteral("Llave"),
    QStringLiteral("Tensor"),   QStringLiteral("Muelle"),     QStringLiteral("Retén"),   QStringLiteral("Abrazadera"),
};
const QStringList kKinds = {
    QStringLiteral("de freno"),   QStringLiteral("de iridio"), QStringLiteral("trasera"),  QStringLiteral("delantera"),
    QStringLiteral("reforzada"),  QStringLiteral("sellada"),   QStringLiteral("de acero"), QStringLiteral("de carbono"),
    QStringLiteral("de titanio"), QStringLiteral("tubeless"),  QStringLiteral("de gel"),   QStringLiteral("cerámica"),
    QStringLiteral("hidráulica"), QStringLiteral("mecánica"),  QStringLiteral("de 11 v"),  QStringLiteral("de 12 v"),
    QStringLiteral("700x28"),     QStringLiteral("29\""),      QStringLiteral("M6"),       QStringLiteral("M8"),
};
const QStringList kBrands = {
    QStringLiteral("NGK"),      QStringLiteral("Shimano"),     QStringLiteral("SRAM"),   QStringLiteral("Campagnolo"),
    QStringLiteral("Michelin"), QStringLiteral("Continental"), QStringLiteral("Zefal"),  QStringLiteral("Motul"),
    QStringLiteral("Bosch"),    QStringLiteral("Brembo"),      QStringLiteral("Magura"), QStringLiteral("Kenda"),
    QStringLiteral("Schwalbe"), QStringLiteral("Würth"),       QStringLiteral("Año"),
};

QString nameOf(qint64 i) {
    const auto at = [](const QStringList& list, qint64 n) { return list[static_cast<qsizetype>(n % list.size())]; };
    return QStringLiteral("%1 %2 %3 %4")
        .arg(at(kParts, i), at(kKinds, i / kParts.size()), at(kBrands, i / 7),
             QStringLiteral("R%1").arg(i * 7919 % 100000, 5, 10, QLatin1Char('0')));
}

// A valid EAN-13 under the Spanish prefix 84.
QString codeOf(qint64 i) {
    const QString body = QStringLiteral("84%1").arg(i, 10, 10, QLatin1Char('0'));
    return body + QString::number(Gs1Code::checkDigit(body));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    const auto url = arguments.size() == 3 ? DatabaseUrl::parse(arguments[1]) : std::nullopt;
    if (!url || sodium_init() < 0) {
        std::fprintf(stderr, "usage: server_seed_items DB_URL COUNT\n");
        return 2;
    }
    const qint64 count = arguments[2].toLongLong();
    const SystemClock clock;
    const qint64 now = clock.nowMs();
    Database database(*url);
    SchemaMigrations::apply(database, now);

    const auto email = QStringLiteral("search-bench@tallyvane.local");
    const auto password = RandomBytes::base64Url(18);
    const PasswordHasher hasher(PasswordHasher::Cost::interactive());
    UserAccounts(database, hasher, clock).createUser(email, password, true);

    const auto [userId, inventory] = database.write([&](QSqlDatabase& db) {
        const auto user = *UserStore(db).findByEmail(email);
        const auto workshop = WorkshopStore(db).create(user.id, {{},
                                                                 QStringLiteral("Taller de búsquedas"),
                                                                 QStringLiteral("EUR"),
                                                                 2100,
                                                                 5,
                                                                 QStringLiteral("Europe/Madrid"),
                                                                 now,
                                                                 DemoCatalog::workshop(now).seller,
                                                                 WorkshopStore::kSimplifiedInvoiceLimit});
        return std::make_pair(user.id, InventoryStore(db).create(workshop, QStringLiteral("Almacén"), now));
    });

    for (qint64 done = 0; done < count;) {
        const qint64 batchEnd = std::min(count, done + kBatch);
        std::vector<NewItem> items;
        for (; done < batchEnd; ++done) {
            items.push_back({codeOf(done), nameOf(done), 10, 100, 250});
        }
        database.write([&](QSqlDatabase& db) {
            StockLedger ledger(db, userId, now);
            ItemStore(db).create(inventory, items, ledger, now + done);
        });
    }

    std::printf("BENCH_EMAIL=%s\nBENCH_PASSWORD=%s\nBENCH_WORKSHOP=%s\nBENCH_INVENTORY=%s\n",
                email.toUtf8().constData(), password.c_str(), inventory.workshopId.toUtf8().constData(),
                inventory.id.toUtf8().constData());
    return 0;
}
