// The invoice PDF endpoints: what GET and POST answer for paid sales, slips and other users' sales, the document's
// text in Spanish and English (read back with QtPdf), and concurrent generation for a sale without invoice.
#include "server/pdf_text.h"
#include "server/shop_fixture.h"

#include <QtTest>
#include <thread>
#include <vector>

using nlohmann::json;

// Each slot runs against a fresh ShopFixture and checks the invoice PDF endpoints end to end: the
// HTTP status, the Content-Type, and the text read back from the PDF.
class InvoicePdfTest final : public QObject {
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so each test function starts with its own server and
    // data, and invoice numbers restart at 000001.
    std::unique_ptr<ShopFixture> m_shop;
    TestServer* m_server = nullptr;
    // Replaced in init by the fixture's signed-in client, which owns the workshop and every sale
    // made here.
    ApiTestClient m_client{0};
    std::string m_workshop;
    std::string m_inventory;
    std::string m_bolt;  // 10 in stock at 2.50
    std::string m_drill; // 5 in stock at 116
    // Server-assigned id of the client created in init, whose name, TIN and address a full invoice
    // must print.
    std::string m_ruiz;

    std::string pdfPath(const std::string& sale) const { return "/api/v1/invoices/" + sale + "/pdf"; }
    // Joins the text of every page with a space, so a check finds its phrase on any page.
    QString textOf(const ApiReply& reply) const {
        return PdfText::pages(QByteArray::fromStdString(reply.raw)).join(QLatin1Char(' '));
    }
    json saleDetails(const std::string& sale) const { return m_client.get("/api/v1/sales/" + sale).body; }
    // Every sale has the same two lines: 4 × 2.50 = 10.00 and 1 × 116.00, for a total of 126.00.
    // Only the status (PAID, PENDING, CANCELLED) and the client differ, and those decide which
    // document the server prints.
    std::string sale(const std::string& status, const json& client) const {
        const auto lines = json::array({ShopBuilder::line(m_bolt, 4, 2.5), ShopBuilder::line(m_drill, 1, 116)});
        const auto reply = ShopBuilder(m_client).sale(m_workshop, lines, status, client);
        return reply.body["id"].get<std::string>();
    }
    // On failure the message names the missing part and shows the whole text. QVERIFY2 returns
    // only from this helper, not from the calling test.
    static void verifyHolds(const QString& text, const QStringList& parts) {
        for (const auto& part : parts) {
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" is missing in: ") + text));
        }
    }

private slots:
    // Runs before each test. The item codes "100" and "200" and the names "Tornillo" and "Taladro"
    // are what the printed lines are checked against.
    void init() {
        m_shop = std::make_unique<ShopFixture>();
        m_server = &m_shop->server();
        m_client = m_shop->client();
        m_workshop = m_shop->workshop();
        m_inventory = m_shop->inventory();
        const ShopBuilder shop(m_client);
        m_bolt = shop.items(m_inventory, json::array({ShopBuilder::newItem("100", "Tornillo", 10, 2.5)}))[0]["id"];
        m_drill = shop.items(m_inventory, json::array({ShopBuilder::newItem("200", "Taladro", 5, 116)}))[0]["id"];
        // The optional fields are sent as explicit nulls. The id used afterwards is the one the
        // server answers, not "temp-1".
        const json client = {{"id", "temp-1"},
                             {"name", "Ferretería Ruiz SL"},
                             {"workshop_id", m_workshop},
                             {"email", nullptr},
                             {"phone", nullptr},
                             {"payment_method", nullptr},
                             {"tin", "B12345674"},
                             {"bin", nullptr},
                             {"street_line1", "Calle Mayor 1"},
                             {"street_line2", nullptr},
                             {"city", "Madrid"},
                             {"state", "Madrid"},
                             {"country_code", "ES"},
                             {"postal_code", "28013"}};
        m_ruiz = m_client.post("/api/v1/clients", json::array({client})).body[0]["id"];
    }
    void cleanup() { m_shop.reset(); }

    // With no Accept-Language header the server prints Spanish. The second row puts en first with
    // the highest weight. The VAT is taken out of the 126.00 total at 21%: 126.00 / 1.21 = 104.13
    // base, and 126.00 − 104.13 = 21.87 VAT.
    void aPaidSaleAnswersItsFinalInvoice_data() {
        QTest::addColumn<std::string>("acceptLanguage");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("otherLanguage");
        QTest::newRow("Spanish by default")
            << std::string() << QStringList{"Factura", "Base imponible €104.13", "IVA 21% €21.87", "Efectivo"}
            << "Invoice";
        QTest::newRow("English when asked")
            << std::string("en-US,en;q=0.9,es;q=0.5")
            << QStringList{"Invoice", "Tax base €104.13", "VAT 21% €21.87", "Cash"} << "Factura";
    }
    // GET and POST must answer the same finished invoice, and neither may create a second one
    // (checked after the loop).
    void aPaidSaleAnswersItsFinalInvoice() {
        QFETCH(std::string, acceptLanguage);
        QFETCH(QStringList, expected);
        QFETCH(QString, otherLanguage);
        const auto paid = sale("PAID", m_ruiz);
        const auto invoice = saleDetails(paid)["invoices"][0];
        const auto seller = ShopBuilder::seller("Taller Norte");
        // The year comes from the stored invoice, so the expected number follows the server's data
        // rather than the clock.
        const auto number =
            QStringLiteral("F%1-000001").arg(invoice["year"].get<qint64>()); // the seller's first full invoice
        httplib::Headers headers;
        if (!acceptLanguage.empty()) {
            headers.emplace("Accept-Language", acceptLanguage);
        }
        for (const auto* method : {"GET", "POST"}) {
            const auto reply = m_client.send(method, pdfPath(paid), {}, headers);
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.headers.find("Content-Type")->second, std::string("application/pdf"));
            const auto text = textOf(reply);
            verifyHolds(text, expected);
            // The seller's names and tax id come from ShopBuilder::seller, and the client block
            // from the client created in init.
            verifyHolds(text, {"Taller Norte", "Taller Norte SL", seller["tax_id"].get<std::string>().c_str(), number,
                               "Ferretería Ruiz SL", "B12345674", "Calle Mayor 1", "28013 Madrid",
                               "Tornillo 100 4 €2.50 €10.00", "Taladro 200 1 €116.00 €116.00", "Total €126.00"});
            // The heading word of the other language must not appear, so the document is not a mix
            // of both.
            QVERIFY(!text.contains(otherLanguage));
        }
        QCOMPARE(saleDetails(paid)["invoices"].size(), std::size_t{1});
    }

    // A sale without a client gets a simplified invoice in the T series. An invoice keeps the
    // seller data it was issued with, so changing the seller afterwards only shows on later
    // invoices.
    void anIssuedInvoicePrintsWhatItWasIssuedWith() {
        const auto walkIn = sale("PAID", nullptr);
        auto seller = ShopBuilder::seller("Taller Norte");
        seller["legal_name"] = "Bicicletas Norte SA";
        seller["street"] = "Paseo del Prado 2";
        QCOMPARE(m_client.patch("/api/v1/workshops/" + m_workshop, {{"seller", seller}}).status, 200);

        const auto before = textOf(m_client.get(pdfPath(walkIn)));
        verifyHolds(before, {"Factura simplificada", "T2025-000001", "Taller Norte SL", "Calle Mayor 1"});
        QVERIFY(!before.contains(QStringLiteral("Bicicletas Norte")));
        // A second walk-in sale gets the next number in the same series and prints the changed
        // seller data.
        const auto after = textOf(m_client.get(pdfPath(sale("PAID", nullptr))));
        verifyHolds(after, {"Factura simplificada", "T2025-000002", "Bicicletas Norte SA", "Paseo del Prado 2"});

        // A cancelled sale has nothing to invoice, not even a delivery note.
        const auto cancelled = sale("CANCELLED", nullptr);
        // The POST is refused with 409, and no invoice row is created for the cancelled sale.
        const auto refused = m_client.postEmpty(pdfPath(cancelled));
        QCOMPARE(refused.status, 409);
        QVERIFY2(refused.message().find("cancelled sale gets no invoice") != std::string::npos,
                 refused.message().c_str());
        QCOMPARE(saleDetails(cancelled)["invoices"].size(), std::size_t{0});
    }

    // A pending sale has no invoice until POST generates one. GET answers 404 until then.
    void aSlipHasNoInvoiceUntilOneIsGenerated() {
        const auto slip = sale("PENDING", nullptr);
        const auto missing = m_client.get(pdfPath(slip));
        QCOMPARE(missing.status, 404);
        QVERIFY(!missing.message().empty());

        // The notes are changed before the document is generated, so the printed text must show
        // them.
        QCOMPARE(m_client.patch("/api/v1/sales/" + slip, {{"notes", "Recoger el lunes"}}).status, 200);
        const auto generated = m_client.postEmpty(pdfPath(slip));
        QCOMPARE(generated.status, 200);
        // A slip prints as a delivery note for a spot client and never contains the word
        // "Factura".
        verifyHolds(textOf(generated), {"Albarán", "Este documento no es una factura", "Cliente al contado", "Tornillo",
                                        "Taladro", "Total €126.00", "N/D", "Recoger el lunes"});
        QVERIFY(!textOf(generated).contains(QStringLiteral("Factura")));
        const auto details = saleDetails(slip);
        QCOMPARE(details["invoices"].size(), std::size_t{1});
        QCOMPARE(details["invoices"][0]["status"], json("PRELIMINAR"));
        // Generating the preliminary document leaves the item's stock at the 10 it was created
        // with.
        QCOMPARE(ShopBuilder(m_client).storedItem(m_inventory, "100")["quantity"], json(10)); // no stock moved

        QCOMPARE(m_client.postEmpty(pdfPath(slip)).status, 200); // again: the same invoice, rendered anew
        QCOMPARE(saleDetails(slip)["invoices"].size(), std::size_t{1});
        const auto english = m_client.send("GET", pdfPath(slip), {}, {{"Accept-Language", "en"}});
        QCOMPARE(english.status, 200);
        verifyHolds(textOf(english), {"Delivery note", "This document is not an invoice", "Spot client"});
    }

    // A user who does not own the sale gets the same 404 as for an id that doesn't exist. A
    // request without a session gets 401.
    void onlyTheOwnerGetsTheDocument() {
        const auto paid = sale("PAID", m_ruiz);
        const auto slip = sale("PENDING", nullptr);
        auto stranger = m_server->signedIn("stranger@workshop.test");
        for (const auto& id : {paid, slip, std::string("no-such-sale")}) {
            QCOMPARE(stranger.get(pdfPath(id)).status, 404);
            QCOMPARE(stranger.postEmpty(pdfPath(id)).status, 404);
        }
        // The stranger's POSTs must not have created an invoice for the slip.
        QCOMPARE(saleDetails(slip)["invoices"].size(), std::size_t{0});
        QCOMPARE(m_server->client().get(pdfPath(paid)).status, 401);
    }

    // Eight simultaneous POSTs for the same slip must all succeed and leave exactly one invoice.
    void concurrentGenerationsMakeOneInvoice() {
        const auto slip = sale("PENDING", nullptr);
        constexpr int kRequests = 8;
        // The vector is sized before the threads start, so each thread writes only its own
        // element.
        std::vector<int> statuses(kRequests);
        std::vector<std::thread> threads;
        for (int index = 0; index < kRequests; ++index) {
            threads.emplace_back([this, &statuses, &slip, index] {
                statuses[static_cast<std::size_t>(index)] = m_client.postEmpty(pdfPath(slip)).status;
            });
        }
        // Joining every thread keeps `slip` and `statuses`, which the lambdas capture by
        // reference, alive until all requests are done, and must finish before the statuses are
        // read.
        for (auto& thread : threads) {
            thread.join();
        }
        for (const int status : statuses) {
            QCOMPARE(status, 200);
        }
        QCOMPARE(saleDetails(slip)["invoices"].size(), std::size_t{1});
    }
};

// QTEST_MAIN builds the application and runs the private slots. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(InvoicePdfTest)
#include "test_invoice_pdf.moc"
