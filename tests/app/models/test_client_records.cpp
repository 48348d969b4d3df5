// Readers and writer of the client records.

#include "models/dto/client.h"
#include "models/dto/client_catalog_option.h"
#include "models/dto/client_zip_lookup_result.h"
#include "models/dto/json_read_error.h"

#include <QtTest>

using Json = nlohmann::json;

class ClientRecordsTest final : public QObject {
    Q_OBJECT

private slots:
    void clientReaderAcceptsOrRejects_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("accepted");
        // Adds one row with its name, the JSON text and whether Client::fromJson should read it.
        const auto row = [](const char* name, const char* json, bool accepted) {
            QTest::newRow(name) << QString::fromUtf8(json) << accepted;
        };
        // name and workshop_id are the only required keys. Every other key may be absent or null,
        // but it must be a string when present.
        row("name and workshop only", R"({"name":"Ana","workshop_id":"w"})", true);
        row("nulls everywhere else", R"({"id":null,"name":"Ana","workshop_id":"w","email":null,"tin":null})", true);
        row("without name", R"({"workshop_id":"w"})", false);
        row("workshop id null", R"({"name":"Ana","workshop_id":null})", false);
        row("workshop id as number", R"({"name":"Ana","workshop_id":3})", false);
        row("phone as number", R"({"name":"Ana","workshop_id":"w","phone":600123123})", false);
        row("tin as number", R"({"name":"Ana","workshop_id":"w","tin":5})", false);
        row("postal code as object", R"({"name":"Ana","workshop_id":"w","postal_code":{}})", false);
    }

    void clientReaderAcceptsOrRejects() {
        QFETCH(QString, json);
        QFETCH(bool, accepted);
        const Json map = Json::parse(json.toStdString());
        // A row expected to pass only calls the reader, and any exception it throws fails the row.
        if (accepted)
            Client::fromJson(map);
        else
            QVERIFY_THROWS_EXCEPTION(JsonReadError, Client::fromJson(map));
    }

    // Absent keys leave empty strings, so the minimal client equals a default Client with only its
    // name and workshop id set.
    void minimalClientHasDefaultsAndNothingElse() {
        const auto client = Client::fromJson(Json::parse(R"({"name":"Ana","workshop_id":"w"})"));
        Client expected;
        expected.name = QStringLiteral("Ana");
        expected.workshopId = QStringLiteral("w");
        QCOMPARE(client, expected);
        QVERIFY(client.id.isEmpty() && client.tin.isEmpty());
    }

    // toJson writes all fourteen keys in a fixed order, id included, with empty values as null,
    // and reading that text back gives an equal client.
    void clientIsWrittenWithEveryKeyInOrderAndAbsentValuesAsNull() {
        Client client;
        client.id = QStringLiteral("temp-17");
        client.name = QStringLiteral("Ana Ruiz");
        client.workshopId = QStringLiteral("w1");
        client.phone = QStringLiteral("600123123");
        client.tin = QStringLiteral("12345678Z");
        client.city = QStringLiteral("León");
        QCOMPARE(client.toJson().dump(),
                 std::string(R"({"id":"temp-17","name":"Ana Ruiz","workshop_id":"w1","email":null,)"
                             R"("phone":"600123123","payment_method":null,"tin":"12345678Z","bin":null,)"
                             R"("street_line1":null,"street_line2":null,"city":"León","state":null,)"
                             R"("country_code":null,"postal_code":null})"));
        QCOMPARE(Client::fromJson(Json::parse(client.toJson().dump())), client);
    }

    // The lookup reader takes nulls and absent keys as empty, and the catalog reader takes an
    // empty object as defaults, but a value of the wrong type still throws.
    void lookupAndCatalogReadersAreTolerant() {
        QCOMPARE(ClientZipLookupResult::fromJson(Json::parse(R"({"city":null})")), ClientZipLookupResult());
        QCOMPARE(ClientZipLookupResult::fromJson(Json::parse(R"({"state":"León","region":"CL","city":"Astorga"})")),
                 (ClientZipLookupResult{"León", "CL", "Astorga"}));
        QCOMPARE(ClientCatalogOption::fromJson(Json::object()), ClientCatalogOption());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ClientCatalogOption::fromJson(Json::parse(R"({"value":3})")));
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(ClientRecordsTest)
#include "test_client_records.moc"
