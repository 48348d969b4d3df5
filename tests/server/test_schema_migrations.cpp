// The schema migrations on a database that holds data: a database of version 3 (before sales paid offline could
// take stock below zero and before writes kept their Idempotency-Key) is brought to the newest version with every
// row and every reference kept. Run on SQLite, where the items table is built again, and on PostgreSQL.
#include "server/manual_clock.h"
#include "server/test_database.h"
#include "store/client_store.h"
#include "store/database.h"
#include "store/item_code_issues.h"
#include "store/item_store.h"
#include "store/schema_migrations.h"
#include "store/sql_statement.h"
#include "store/store_error.h"

#include <QtTest>

namespace {

constexpr int kVersionBefore = 3;
// The columns of version 3's items, which later versions add to.
const QString kItemColumns =
    QStringLiteral("id, inventory_id, workshop_id, upc, name, quantity, price_buy, price_sell, created_at");

void run(QSqlDatabase& db, const QString& sql, const QStringList& values = {}) {
    SqlStatement statement(db, sql);
    for (const auto& value : values) {
        statement.bind(value);
    }
    statement.exec();
}

qint64 integer(Database& database, const QString& sql, const QStringList& values = {}) {
    return database.read([&](QSqlDatabase& db) {
        SqlStatement query(db, sql);
        for (const auto& value : values) {
            query.bind(value);
        }
        return query.exec() ? query.integer(0) : qint64{-1};
    });
}

// The schema as the server of version 3 left it, with a shop in it: an item sold on a paid sale, one never sold.
void buildVersion3(Database& database) {
    database.write([&](QSqlDatabase& db) {
        run(db, QStringLiteral("CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY,"
                               " applied_at BIGINT NOT NULL)"));
        for (const auto& step : SchemaMigrations::steps()) {
            if (step.version > kVersionBefore) {
                break;
            }
            for (const auto& statement : step.statements) {
                run(db, statement);
            }
            run(db,
                QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (%1, 0)").arg(step.version));
        }
        run(db, QStringLiteral("INSERT INTO users VALUES ('u', 'ana@x.test', 'ana@x.test', 'hash', 0)"));
        run(db,
            QStringLiteral("INSERT INTO workshops VALUES ('w', 'u', 'Taller', 'EUR', 2100, 5, 'Europe/Madrid', 0)"));
        run(db, QStringLiteral("INSERT INTO inventories VALUES ('inv', 'w', 'Almacén', 0)"));
        run(db, QStringLiteral("INSERT INTO items VALUES ('bolt', 'inv', 'w', '100', 'Tornillo', 7, 100, 250, 1)"));
        run(db, QStringLiteral("INSERT INTO items VALUES ('saw', 'inv', 'w', '200', 'Sierra', 3, 1500, 3000, 2)"));
        run(db, QStringLiteral("INSERT INTO sales (id, workshop_id, status, payment_method, total_amount, currency,"
                               " vat_basis_points, created_by, created_at) VALUES ('s', 'w', 'PAID', 'CASH', 750,"
                               " 'EUR', 2100, 'u', 3)"));
        run(db, QStringLiteral("INSERT INTO sale_lines VALUES ('s', 0, 'bolt', 'Tornillo', '100', 3, 250, 0, 750)"));
        run(db, QStringLiteral("INSERT INTO invoices VALUES ('i', 's', 'w', 'STANDARD', 'FINAL', 2025, 7, 3, 3)"));
        run(db, QStringLiteral("INSERT INTO stock_movements VALUES ('m1', 'bolt', 10, 'purchase', NULL, 'u', 1)"));
        run(db, QStringLiteral("INSERT INTO stock_movements VALUES ('m2', 'bolt', -3, 'invoice_final', 's', 'u', 3)"));
    });
}

} // namespace

class SchemaMigrationsTest final : public QObject {
    Q_OBJECT

private slots:
    void aDatabaseOfVersion3KeepsItsDataAndReferences() {
        const TestDatabase fresh;
        Database database(fresh.url());
        buildVersion3(database);
        // Not allowed below zero yet.
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("UPDATE items SET quantity = -1 WHERE id = 'saw'"));
        }));

        SchemaMigrations::apply(database, ManualClock::kStartMs);
        QCOMPARE(SchemaMigrations::currentVersion(database), SchemaMigrations::steps().back().version);

        // Every row as it was, in the columns it had.
        QCOMPARE(integer(database, QStringLiteral("SELECT COUNT(*) FROM items")), qint64{2});
        QCOMPARE(integer(database, QStringLiteral("SELECT quantity + price_buy + price_sell + created_at FROM items"
                                                  " WHERE id = 'bolt' AND inventory_id = 'inv' AND workshop_id = 'w'"
                                                  " AND upc = '100' AND name = 'Tornillo'")),
                 qint64{7 + 100 + 250 + 1});
        QCOMPARE(integer(database, QStringLiteral("SELECT needs_review FROM sales WHERE id = 's'")), qint64{0});
        QCOMPARE(integer(database, QStringLiteral("SELECT COUNT(*) FROM sales WHERE operation_key IS NULL")),
                 qint64{1});

        // The workshop has no seller yet and the general simplified invoice limit; the invoice made final before there
        // were kinds keeps its number with no issue, and the sold line no catalogue price.
        QCOMPARE(integer(database, QStringLiteral("SELECT COUNT(*) FROM workshops WHERE seller_tax_id IS NULL"
                                                  " AND simplified_invoice_limit = 40000")),
                 qint64{1});
        QCOMPARE(integer(database, QStringLiteral("SELECT number FROM invoices WHERE id = 'i' AND issue_id IS NULL")),
                 qint64{7});
        QCOMPARE(integer(database, QStringLiteral("SELECT COUNT(*) FROM sale_lines WHERE catalog_price IS NULL")),
                 qint64{1});

        // A quantity may now go below zero; the other rules of the table hold as before.
        database.write(
            [](QSqlDatabase& db) { run(db, QStringLiteral("UPDATE items SET quantity = -2 WHERE id = 'saw'")); });
        QCOMPARE(integer(database, QStringLiteral("SELECT quantity FROM items WHERE id = 'saw'")), qint64{-2});
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO items (%1) VALUES ('copy', 'inv', 'w', '100', 'Copia', 1, 1, 1, 5)")
                        .arg(kItemColumns));
        }));
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO items (%1) VALUES ('lost', 'nowhere', 'w', '900', 'X', 1, 1, 1, 5)")
                        .arg(kItemColumns));
        }));

        // The tables that refer to items still do, to the new table: a line of a known item is taken, one of an
        // unknown item is refused, and an item that is referred to cannot go.
        database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO sale_lines (sale_id, position, item_id, item_name, item_upc, quantity,"
                                   " price, discount, subtotal) VALUES ('s', 1, 'saw', 'Sierra', '200', 1, 3000, 0,"
                                   " 3000)"));
        });
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO sale_lines (sale_id, position, item_id, item_name, item_upc, quantity,"
                                   " price, discount, subtotal) VALUES ('s', 2, 'nope', 'X', '9', 1, 1, 0, 1)"));
        }));
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO stock_movements VALUES ('m3', 'nope', 1, 'purchase', NULL, 'u', 4)"));
        }));
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("DELETE FROM items WHERE id = 'bolt'"));
        }));

        // The indexes the item lookups go by are there again, the lookup by code now by its key.
        const auto indexes = database.isSqlite()
                                 ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"
                                                  " AND tbl_name = 'items' AND name LIKE 'items_by_%'")
                                 : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema()"
                                                  " AND tablename = 'items' AND indexname LIKE 'items_by_%'");
        QCOMPARE(integer(database, indexes), qint64{4});

        // One key per user on sales; sales without a key are not compared.
        database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO sales (id, workshop_id, status, total_amount, currency,"
                                   " vat_basis_points, created_by, created_at, operation_key, operation_digest)"
                                   " VALUES ('k1', 'w', 'PENDING', 0, 'EUR', 2100, 'u', 5, 'key', 'd')"));
            run(db, QStringLiteral("INSERT INTO sales (id, workshop_id, status, total_amount, currency,"
                                   " vat_basis_points, created_by, created_at) VALUES ('n1', 'w', 'PENDING', 0,"
                                   " 'EUR', 2100, 'u', 5)"));
        });
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO sales (id, workshop_id, status, total_amount, currency,"
                                   " vat_basis_points, created_by, created_at, operation_key, operation_digest)"
                                   " VALUES ('k2', 'w', 'PENDING', 0, 'EUR', 2100, 'u', 6, 'key', 'd')"));
        }));

        // Applying again changes nothing.
        SchemaMigrations::apply(database, ManualClock::kStartMs);
        QCOMPARE(integer(database, QStringLiteral("SELECT COUNT(*) FROM items")), qint64{2});
        if (database.isSqlite()) {
            // Foreign keys are on again on the connection that migrated.
            QCOMPARE(integer(database, QStringLiteral("PRAGMA foreign_keys")), qint64{1});
        }
    }

    // Codes stored before the GS1 rules: each item gets its code's key, oldest first in each inventory; an item whose
    // code is another's in another form, or whose check digit is wrong, is listed and keeps its row as it was. Stored
    // items, clients and sales can be searched.
    void storedCodesGetTheirKeysAndClashesAreListedNotMerged() {
        const TestDatabase fresh;
        Database database(fresh.url());
        buildVersion3(database);
        database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO inventories VALUES ('inv2', 'w', 'Tienda', 0)"));
            const QString item =
                QStringLiteral("INSERT INTO items (%1) VALUES (?, ?, 'w', ?, ?, 1, 0, 0, ?)").arg(kItemColumns);
            const QList<QStringList> items = {
                {"a", "inv", "036000291452", "Bujía", "10"},     {"b", "inv", "0036000291452", "Bujía B", "11"},
                {"c", "inv", "00036000291452", "Bujía C", "12"}, {"d", "inv", "4006381333932", "Mal", "13"},
                {"e", "inv", "NGK-BR6", "Propia", "14"},         {"f", "inv2", "0036000291452", "Otra", "15"}};
            for (const auto& values : items) {
                SqlStatement insert(db, item);
                insert.bind(values[0]).bind(values[1]).bind(values[2]).bind(values[3]).bind(values[4].toLongLong());
                insert.exec();
            }
            run(db, QStringLiteral("INSERT INTO clients (id, workshop_id, name, sort_key, tin, phone, created_at)"
                                   " VALUES ('cl', 'w', 'Ángel Núñez', 'ángel núñez', '12345678Z', '600 123', 0)"));
            run(db, QStringLiteral("INSERT INTO sales (id, workshop_id, client_id, client_name, status, total_amount,"
                                   " currency, vat_basis_points, created_by, created_at) VALUES ('s2', 'w', 'cl',"
                                   " 'Ángel Núñez', 'PENDING', 0, 'EUR', 2100, 'u', 4)"));
        });

        SchemaMigrations::apply(database, ManualClock::kStartMs);

        const auto keyOf = [&](const QString& id) {
            return database.read([&](QSqlDatabase& db) {
                SqlStatement query(db, QStringLiteral("SELECT code_key FROM items WHERE id = ?"));
                query.bind(id).exec();
                return query.optionalText(0);
            });
        };
        QCOMPARE(keyOf(QStringLiteral("a")), std::optional<QString>(QStringLiteral("00036000291452")));
        QCOMPARE(keyOf(QStringLiteral("b")), std::nullopt);
        QCOMPARE(keyOf(QStringLiteral("c")), std::nullopt);
        QCOMPARE(keyOf(QStringLiteral("d")), std::optional<QString>(QStringLiteral("4006381333932")));
        QCOMPARE(keyOf(QStringLiteral("e")), std::optional<QString>(QStringLiteral("NGK-BR6")));
        QCOMPARE(keyOf(QStringLiteral("f")), std::optional<QString>(QStringLiteral("00036000291452")));
        QCOMPARE(keyOf(QStringLiteral("bolt")), std::optional<QString>(QStringLiteral("100")));
        QCOMPARE(integer(database, QStringLiteral("SELECT COUNT(*) FROM items WHERE upc = '0036000291452'")),
                 qint64{2});

        const auto issues =
            database.read([](QSqlDatabase& db) { return ItemCodeIssues(db).ofWorkshop(QStringLiteral("w")); });
        QCOMPARE(issues.size(), std::size_t{3});
        QCOMPARE(issues[0].item.id, QStringLiteral("b"));
        QCOMPARE(issues[0].problem, QStringLiteral("same_code"));
        QCOMPARE(issues[0].sameCodeAs->id, QStringLiteral("a"));
        QCOMPARE(issues[1].item.id, QStringLiteral("c"));
        QCOMPARE(issues[1].sameCodeAs->id, QStringLiteral("a"));
        QCOMPARE(issues[2].item.id, QStringLiteral("d"));
        QCOMPARE(issues[2].problem, QStringLiteral("check_digit"));
        QVERIFY(!issues[2].sameCodeAs);

        const auto [first, other, items, byName, byPhone] = database.read([](QSqlDatabase& db) {
            const ItemStore items(db);
            const ClientStore clients(db);
            const auto w = QStringLiteral("w");
            return std::make_tuple(items.findInInventory(QStringLiteral("inv"), QStringLiteral("00036000291452"))->id,
                                   items.findInInventory(QStringLiteral("inv2"), QStringLiteral("036000291452"))->id,
                                   items.pageOfWorkshop(w, {QStringLiteral("bujia")}, 1).total,
                                   clients.pageOfWorkshop(w, {QStringLiteral("nunez")}, 1).total,
                                   clients.pageOfWorkshop(w, {QStringLiteral("600123")}, 1).total);
        });
        QCOMPARE(first, QStringLiteral("a"));
        QCOMPARE(other, QStringLiteral("f"));
        QCOMPARE(items, qint64{3});
        QCOMPARE(byName, qint64{1});
        QCOMPARE(byPhone, qint64{1});
        QVERIFY_THROWS_EXCEPTION(StoreError, database.write([](QSqlDatabase& db) {
            run(db, QStringLiteral("INSERT INTO items (%1, code_key) VALUES ('g', 'inv', 'w', '036000291452 ', 'G', 1,"
                                   " 0, 0, 16, '00036000291452')")
                        .arg(kItemColumns));
        }));
    }
};

QTEST_GUILESS_MAIN(SchemaMigrationsTest)
#include "test_schema_migrations.moc"
