// Every kind of billing record the server keeps is valid against the tax agency's schema (SuministroInformacion.xsd):
// the first record of a chain, a full invoice to a Spanish buyer and to a foreign one, a simplified invoice, a
// cancellation and a new issue after it, and the rectifying invoices of a return from a full invoice (R1) and from a
// simplified one (R5). The schemas are not part of this repository: TALLYVANE_AEAT_SCHEMAS names
// their folder (.ci/run sets it when ../shared/aeat is there).
#include "server/shop_fixture.h"

#include <QDir>
#include <QtTest>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using nlohmann::json;

namespace {

// The schema loaded once; validates documents and keeps the errors libxml2 reports.
class SchemaValidator final {
public:
    explicit SchemaValidator(const QString& path) {
        auto* parser = xmlSchemaNewParserCtxt(QFile::encodeName(path).constData());
        m_schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    ~SchemaValidator() { xmlSchemaFree(m_schema); }
    SchemaValidator(const SchemaValidator&) = delete;
    SchemaValidator& operator=(const SchemaValidator&) = delete;

    bool loaded() const { return m_schema != nullptr; }

    // Empty when the document is valid, else what libxml2 says is wrong.
    QString errors(const QString& xml) {
        const auto bytes = xml.toUtf8();
        xmlDocPtr document =
            xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "record.xml", nullptr, XML_PARSE_NONET);
        if (document == nullptr) {
            return QStringLiteral("not well-formed");
        }
        QString found;
        auto* context = xmlSchemaNewValidCtxt(m_schema);
        xmlSchemaSetValidStructuredErrors(
            context,
            [](void* sink, xmlErrorPtr error) {
                *static_cast<QString*>(sink) += QStringLiteral("line %1: %2").arg(error->line).arg(error->message);
            },
            &found);
        const int result = xmlSchemaValidateDoc(context, document);
        xmlSchemaFreeValidCtxt(context);
        xmlFreeDoc(document);
        return result == 0 ? QString() : found.isEmpty() ? QStringLiteral("invalid") : found;
    }

private:
    xmlSchemaPtr m_schema = nullptr;
};

} // namespace

class BillingRecordSchemaTest final : public QObject {
    Q_OBJECT

private:
    QString m_schemaPath;

private slots:
    void initTestCase() {
        const auto folder = qEnvironmentVariable("TALLYVANE_AEAT_SCHEMAS");
        if (folder.isEmpty()) {
            QSKIP("TALLYVANE_AEAT_SCHEMAS is not set: set it to the folder of the tax agency's schemas"
                  " (SuministroInformacion.xsd) to validate billing records; .ci/run sets it to ../shared/aeat");
        }
        m_schemaPath = QDir(folder).filePath(QStringLiteral("SuministroInformacion.xsd"));
        QVERIFY2(QFile::exists(m_schemaPath),
                 qPrintable(QStringLiteral("TALLYVANE_AEAT_SCHEMAS is set to %1, which holds no"
                                           " SuministroInformacion.xsd")
                                .arg(folder)));
    }

    void everyKindOfRecordIsValid() {
        SchemaValidator schema(m_schemaPath);
        QVERIFY2(schema.loaded(), qPrintable(m_schemaPath + QStringLiteral(" could not be read as a schema")));

        ShopFixture fixture;
        auto& client = fixture.client();
        const ShopBuilder shop(client);
        const auto workshop = fixture.workshop();
        const auto bolt = shop.item(fixture.inventory(), "100", 100, 2.5);
        const auto clients = client.post(
            "/api/v1/clients",
            json::array(
                {{{"name", "Ana Ruiz & Hijos <SL>"},
                  {"workshop_id", workshop},
                  {"tin", "12345678Z"},
                  {"street_line1", "Calle Mayor 1"},
                  {"city", "Madrid"},
                  {"postal_code", "28013"},
                  {"country_code", "ES"}},
                 {{"name", "Velo GmbH"}, {"workshop_id", workshop}, {"tin", "DE123456789"}, {"country_code", "DE"}},
                 {{"name", "Bike Shop Ltd"},
                  {"workshop_id", workshop},
                  {"tin", "GB123456789"},
                  {"country_code", "US"}}}));
        const auto simplified = shop.saleId(workshop, ShopBuilder::line(bolt, 3, 2.5));
        std::vector<std::string> full;
        for (const auto& buyer : clients.body) {
            const auto sale = shop.sale(workshop, ShopBuilder::line(bolt, 1, 1234.56), "PAID", buyer["id"]);
            QCOMPARE(sale.status, 201);
            full.push_back(sale.body["id"].get<std::string>());
        }
        client.patch("/api/v1/invoices/" + simplified, {{"status", "PRELIMINAR"}});
        client.patch("/api/v1/invoices/" + simplified, {{"status", "FINAL"}});
        const json oneBack = {{"payment_method", "CASH"}, {"lines", {{{"line_id", 0}, {"quantity", 1}}}}};
        QCOMPARE(client.post("/api/v1/sales/" + full[0] + "/returns", oneBack).status, 201);
        QCOMPARE(client.post("/api/v1/sales/" + simplified + "/returns", oneBack).status, 201);

        const auto records =
            fixture.server().queryRows("SELECT kind, sequence, xml FROM billing_records ORDER BY sequence", 3);
        QCOMPARE(records.size(), std::size_t{8});
        QSet<QString> seen;
        for (const auto& record : records) {
            const auto errors = schema.errors(record[2]);
            QVERIFY2(errors.isEmpty(), qPrintable(record[0] + QLatin1Char(' ') + record[1] + QStringLiteral(": ") +
                                                  errors + QLatin1Char('\n') + record[2]));
            seen << record[0];
        }
        QCOMPARE(seen, (QSet<QString>{"ISSUE", "CANCELLATION"}));
        QVERIFY(records[1][2].contains(QStringLiteral("<sf:NIF>12345678Z</sf:NIF>")));
        QVERIFY(records[2][2].contains(QStringLiteral("<sf:IDType>02</sf:IDType>")));
        QVERIFY(records[3][2].contains(QStringLiteral("<sf:IDType>04</sf:IDType>")));
        QVERIFY(records[6][2].contains(QStringLiteral("<sf:TipoFactura>R1</sf:TipoFactura>")));
        QVERIFY(records[7][2].contains(QStringLiteral("<sf:TipoFactura>R5</sf:TipoFactura>")));
    }
};

QTEST_GUILESS_MAIN(BillingRecordSchemaTest)
#include "test_billing_record_schema.moc"
