// The demo account: seeded through the program, then seen through the served API as a user would see it.
#include "server/api_test_client.h"
#include "store/spain_catalog.h"
#include "store/tax_id.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Json = nlohmann::json;

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runServer(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(TALLYVANE_SERVER_BINARY), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

bool isValidEan13(const std::string& code) {
    if (code.size() != 13 || code.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    int sum = 0;
    for (std::size_t i = 0; i < 13; ++i) {
        sum += (code[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return sum % 10 == 0;
}

// Every row of a paged listing.
std::vector<Json> allRows(const ApiTestClient& client, const std::string& path) {
    std::vector<Json> rows;
    const auto separator = path.find('?') == std::string::npos ? "?" : "&";
    for (int page = 1;; ++page) {
        const auto reply = client.get(path + separator + "page=" + std::to_string(page));
        if (reply.status != 200) {
            return {};
        }
        for (const auto& row : reply.body["data"]) {
            rows.push_back(row);
        }
        if (reply.body["pagination"]["nextPage"].is_null()) {
            return rows;
        }
    }
}

// Changes the database behind the program's back, as an older build would have left it.
void sqliteExecute(const QString& path, const char* sql) {
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QString::fromLatin1(sql)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
}

qint64 cents(const Json& money) {
    return qRound64(money.get<double>() * 100);
}

} // namespace

class SeedDemoTest final : public QObject {
    Q_OBJECT

private slots:
    void anEmptyPasswordIsRefused() {
        QTemporaryDir dir;
        const auto run = runServer({"seed-demo", "--email", "demo@tallyvane.local", "--data", dir.path()}, "\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("empty"), qPrintable(run.err));
        QVERIFY(!QFile::exists(dir.filePath("tallyvane.db")));
    }

    void seedsOnceAndSetsTheNewPasswordOnTheSecondRun() {
        QTemporaryDir dir;
        const QStringList seedDemo{"seed-demo", "--email", "Demo@Tallyvane.local", "--data", dir.path()};
        const auto first = runServer(seedDemo, "first-password\n");
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains("Created user Demo@Tallyvane.local"), qPrintable(first.out));
        QVERIFY(first.out.contains("Demo workshop created"));
        QVERIFY(!first.out.contains("first-password"));

        // A demo seeded before invoices needed a seller gets the demo's on the next run.
        sqliteExecute(dir.filePath("tallyvane.db"),
                      "UPDATE workshops SET seller_legal_name = NULL, seller_tax_id = NULL");
        const auto second = runServer(seedDemo, "second-password");
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.out.contains("New password set for"), qPrintable(second.out));
        QVERIFY(second.out.contains("no demo data added"));

        checkStockLedger(dir.filePath("tallyvane.db"));

        QProcess server;
        server.start(QStringLiteral(TALLYVANE_SERVER_BINARY),
                     {"serve", "--listen", "127.0.0.1:0", "--data", dir.path()});
        server.setReadChannel(QProcess::StandardError);
        QVERIFY(server.waitForReadyRead(30000));
        const auto banner = QString::fromUtf8(server.readAll());
        const auto match = QRegularExpression(R"(http://127\.0\.0\.1:(\d+)/api/v1)").match(banner);
        QVERIFY2(match.hasMatch(), qPrintable(banner));

        ApiTestClient client(match.captured(1).toInt());
        QCOMPARE(client.post("/api/v1/auth/login", {{"email", "demo@tallyvane.local"}, {"password", "first-password"}})
                     .status,
                 401);
        client.login("demo@tallyvane.local", "second-password");
        checkDemoData(client);

        server.terminate();
        QVERIFY(server.waitForFinished(30000));
    }

private:
    // Every quantity is explained by its movements, and every paid sale took its stock with a final invoice.
    static void checkStockLedger(const QString& path) {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ledger"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        const auto count = [&db](const char* sql) {
            QSqlQuery query(db);
            return query.exec(QString::fromLatin1(sql)) && query.next() ? query.value(0).toLongLong() : -1;
        };
        QCOMPARE(count("SELECT COUNT(*) FROM items i WHERE quantity <>"
                       " (SELECT COALESCE(SUM(delta), 0) FROM stock_movements m WHERE m.item_id = i.id)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM sales s WHERE status = 'PAID' AND NOT EXISTS (SELECT 1 FROM"
                       " stock_movements m WHERE m.sale_id = s.id)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM sales s WHERE status = 'PENDING' AND EXISTS (SELECT 1 FROM"
                       " stock_movements m WHERE m.sale_id = s.id)"),
                 0);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ledger"));
    }

    static void checkDemoData(const ApiTestClient& client) {
        const auto workshops = client.get("/api/v1/workshops");
        QCOMPARE(workshops.status, 200);
        QCOMPARE(workshops.body.size(), std::size_t(1));
        const auto& workshop = workshops.body[0];
        QCOMPARE(workshop["name"].get<std::string>(), std::string("Taller Demo"));
        QCOMPARE(workshop["currency"].get<std::string>(), std::string("EUR"));
        QCOMPARE(workshop["vat"].get<double>(), 21.0);
        // It can invoice: a complete seller identity whose NIF passes its control character.
        QCOMPARE(workshop["seller_missing"], Json::array());
        QVERIFY(!TaxId::fault(QString::fromStdString(workshop["seller"]["tax_id"].get<std::string>())));
        const auto workshopId = workshop["id"].get<std::string>();

        const auto inventories = client.get("/api/v1/inventories?workshop_id=" + workshopId);
        QCOMPARE(inventories.status, 200);
        QSet<QString> inventoryNames;
        for (const auto& inventory : inventories.body) {
            inventoryNames.insert(QString::fromStdString(inventory["name"].get<std::string>()));
        }
        QCOMPARE(inventoryNames, (QSet<QString>{"Almacén", "Tienda"}));

        const auto items = allRows(client, "/api/v1/workshops/" + workshopId + "/items");
        QVERIFY2(items.size() >= 24, qPrintable(QString::number(items.size())));
        QSet<QString> codes;
        for (const auto& item : items) {
            const auto upc = item["upc"].get<std::string>();
            QVERIFY2(isValidEan13(upc), upc.c_str());
            codes.insert(QString::fromStdString(upc));
            QVERIFY2(cents(item["price_sell"]) > cents(item["price_buy"]), upc.c_str());
            QVERIFY(cents(item["price_buy"]) > 0);
        }
        QCOMPARE(codes.size(), qsizetype(items.size()));

        const auto summary = client.get("/api/v1/workshops/" + workshopId + "/summary");
        QCOMPARE(summary.status, 200);
        QVERIFY(summary.body["lowStockCount"].get<qint64>() > 0);

        const auto clients = allRows(client, "/api/v1/clients?workshop_id=" + workshopId);
        QVERIFY(clients.size() >= 3);
        for (const auto& entry : clients) {
            const auto postalCode = QString::fromStdString(entry["postal_code"].get<std::string>());
            const auto area = SpainCatalog::lookup(postalCode);
            QVERIFY2(area, qPrintable(postalCode));
            QCOMPARE(QString::fromStdString(entry["state"].get<std::string>()), area->province);
            QVERIFY(!entry["tin"].get<std::string>().empty());
            QVERIFY(!entry["street_line1"].is_null());
        }

        checkSales(client, workshopId);
    }

    static void checkSales(const ApiTestClient& client, const std::string& workshopId) {
        const auto sales = allRows(client, "/api/v1/sales?workshop_id=" + workshopId);
        QVERIFY(sales.size() >= 5);
        int pending = 0;
        QSet<QString> invoiceNumbers;
        QSet<QString> days;
        for (const auto& row : sales) {
            const auto status = row["status"].get<std::string>();
            days.insert(QString::fromStdString(row["date"].get<std::string>()).left(10));
            const auto details = client.get("/api/v1/sales/" + row["sale_id"].get<std::string>());
            QCOMPARE(details.status, 200);
            if (status == "PENDING") {
                ++pending;
                QVERIFY(details.body["invoices"].empty());
                continue;
            }
            QCOMPARE(status, std::string("PAID"));
            QCOMPARE(details.body["invoices"].size(), std::size_t(1));
            const auto& invoice = details.body["invoices"][0];
            QCOMPARE(invoice["status"].get<std::string>(), std::string("FINAL"));
            // Walk-in sales get simplified invoices, sales to the clients (all with a tax id) full ones.
            const auto kind = invoice["kind"].get<std::string>();
            QCOMPARE(kind, details.body["sale"]["client_id"].is_null() ? std::string("F2") : std::string("F1"));
            invoiceNumbers.insert(QString::fromStdString(invoice["series_number"].get<std::string>()));
        }
        QVERIFY(pending >= 1 && pending <= 2);
        QCOMPARE(invoiceNumbers.size(), qsizetype(sales.size()) - pending);
        QVERIFY2(days.size() >= 3, qPrintable(QStringList(days.begin(), days.end()).join(",")));
    }
};

QTEST_GUILESS_MAIN(SeedDemoTest)
#include "test_seed_demo.moc"
