// Fills a tallyvane-server data folder for the benchmarks: a user, a workshop with three items in near-endless
// stock, and COUNT sales over the past year (four in five paid, in cash or by card, with their final invoice, the rest
// slips), written through the server's own stores in large transactions. Prints the ids and credentials as shell
// assignments.
// Usage: server_seed_sales DIR COUNT
#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "auth/random_bytes.h"
#include "auth/user_accounts.h"
#include "invoice/invoice_book.h"
#include "store/database.h"
#include "store/demo_catalog.h"
#include "store/inventory_store.h"
#include "store/item_store.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/schema_migrations.h"
#include "store/stock_ledger.h"
#include "store/user_store.h"
#include "store/workshop_store.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sodium.h>

namespace {

constexpr qint64 kBatch = 5000;
constexpr qint64 kYearMs = 365LL * 24 * 60 * 60 * 1000;

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || sodium_init() < 0) {
        std::fprintf(stderr, "usage: server_seed_sales DIR COUNT\n");
        return 2;
    }
    const qint64 count = arguments[2].toLongLong();
    const SystemClock clock;
    const qint64 now = clock.nowMs();
    Database database(DatabaseUrl::sqliteFile(QDir(arguments[1]).filePath(QStringLiteral("tallyvane.db"))));
    SchemaMigrations::apply(database, now);

    const auto email = QStringLiteral("bench@tallyvane.local");
    const auto password = RandomBytes::base64Url(18);
    const PasswordHasher hasher(PasswordHasher::Cost::interactive());
    UserAccounts(database, hasher, clock).createUser(email, password, true);

    const auto [userId, workshop, items] = database.write([&](QSqlDatabase& db) {
        const auto user = *UserStore(db).findByEmail(email);
        const auto workshop = WorkshopStore(db).create(user.id, {{},
                                                                 QStringLiteral("Taller de pruebas"),
                                                                 QStringLiteral("EUR"),
                                                                 2100,
                                                                 5,
                                                                 QStringLiteral("Europe/Madrid"),
                                                                 now,
                                                                 DemoCatalog::workshop(now).seller,
                                                                 WorkshopStore::kSimplifiedInvoiceLimit});
        const auto inventory = InventoryStore(db).create(workshop, QStringLiteral("Almacén"), now);
        StockLedger ledger(db, user.id, now);
        const auto items = ItemStore(db).create(
            inventory,
            {{QStringLiteral("8400000000017"), QStringLiteral("Tornillo M6"), 1'000'000'000, 5, 25},
             {QStringLiteral("8400000000024"), QStringLiteral("Llave inglesa"), 1'000'000'000, 900, 1450},
             {QStringLiteral("8400000000031"), QStringLiteral("Cinta aislante"), 1'000'000'000, 60, 199}},
            ledger, now);
        return std::make_tuple(user.id, workshop, items);
    });

    for (qint64 done = 0; done < count;) {
        const qint64 batchEnd = std::min(count, done + kBatch);
        database.write([&](QSqlDatabase& db) {
            for (; done < batchEnd; ++done) {
                const qint64 at = now - kYearMs + done * kYearMs / count;
                const bool paid = done % 5 != 0;
                NewSale sale{std::nullopt,
                             workshop.id,
                             paid ? SaleCodes::paid() : QStringLiteral("PENDING"),
                             paid ? std::optional<QString>(done % 2 == 0 ? SaleCodes::cash() : QStringLiteral("CARD"))
                                  : std::nullopt,
                             std::nullopt,
                             {}};
                for (const auto& item : items) {
                    sale.lines.push_back({item.id, item.priceSell, 0, 1 + done % 3});
                }
                const auto stored = SaleStore(db).create(workshop, sale, userId, at);
                if (paid) {
                    StockLedger ledger(db, userId, at);
                    InvoiceBook(db, at).issuePaid(stored, workshop, ledger);
                }
            }
        });
    }

    std::printf("BENCH_EMAIL=%s\nBENCH_PASSWORD=%s\nBENCH_WORKSHOP=%s\n", email.toUtf8().constData(), password.c_str(),
                workshop.id.toUtf8().constData());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::printf("BENCH_ITEM%zu=%s\n", i + 1, items[i].id.toUtf8().constData());
    }
    return 0;
}
