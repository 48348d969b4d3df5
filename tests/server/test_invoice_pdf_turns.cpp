// Invoice PDFs under load from one user: the largest delivery note a sale may print, asked for again and again with
// its notes changed each time (so that no kept document answers), leaves the render slots to the other users; and a
// render past the render limit is answered 503 while it goes on, its document given to the request that comes back.
#include "http/server_config.h"
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <QtTest>
#include <atomic>
#include <thread>
#include <vector>

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr int kMostLines = 200;
constexpr std::size_t kLongestName = 200;
constexpr std::size_t kLongestText = 2000;

std::string pdfPath(const std::string& sale) {
    return "/api/v1/invoices/" + sale + "/pdf";
}

// A slip of the most lines a sale may have, each item with the longest name an item may have.
std::string largestSlip(const ApiTestClient& client, const std::string& workshopName) {
    const ShopBuilder shop(client);
    const auto workshop = shop.workshop(workshopName);
    const auto inventory = shop.inventory(workshop);
    json items = json::array();
    for (int i = 0; i < kMostLines; ++i) {
        const auto upc = std::to_string(100000 + i);
        items.push_back(ShopBuilder::newItem(upc, upc + std::string(kLongestName - upc.size(), 'W'), 5, 1));
    }
    json lines = json::array();
    for (const auto& item : shop.items(inventory, items)) {
        lines.push_back(ShopBuilder::line(item["id"].get<std::string>(), 1, 1));
    }
    return shop.saleId(workshop, lines, "PENDING");
}

// Notes of the longest a text may be, different for every `round`.
json notes(int round) {
    const auto mark = std::to_string(round) + " ";
    return {{"notes", mark + std::string(kLongestText - mark.size(), 'W')}};
}

} // namespace

class InvoicePdfTurnsTest final : public QObject {
    Q_OBJECT

private slots:
    void oneUsersRepeatedRendersLeaveTheOthersTheirTurn() {
        // Two slots and no waiting: a request is refused while its user's turn, or every slot, is taken. However
        // often ana asks, she holds one slot at most.
        const auto server = TestServer::configured([](ServerConfig& config) {
            config.threads = 8;
            config.pdfRenderSlots = 2;
            config.pdfRenderWait = 0ms;
            config.pdfRenderLimit = 10min;
        });
        const auto ana = server->signedIn("ana@workshop.test");
        const auto luis = server->signedIn("luis@workshop.test");
        const ShopBuilder luisShop(luis);
        const auto luisWorkshop = luisShop.workshop("Taller Sur");
        const auto luisSale = luisShop.saleId(
            luisWorkshop, ShopBuilder::line(luisShop.item(luisShop.inventory(luisWorkshop), "7", 3), 1));

        std::vector<std::string> anasSlips;
        for (int i = 0; i < 3; ++i) {
            anasSlips.push_back(largestSlip(ana, "Taller Norte " + std::to_string(i)));
        }
        std::atomic<bool> luisAnswered = false;
        std::atomic<int> anaRefused = 0;
        std::atomic<int> anaFaults = 0;
        std::vector<std::thread> anasRequests;
        for (const auto& slip : anasSlips) {
            anasRequests.emplace_back([&, slip] {
                for (int round = 0; !luisAnswered; ++round) {
                    const bool changed = ana.patch("/api/v1/sales/" + slip, notes(round)).status == 200;
                    const auto status = ana.postEmpty(pdfPath(slip)).status;
                    anaRefused += status == 503 ? 1 : 0;
                    anaFaults += !changed || (status != 200 && status != 503) ? 1 : 0;
                }
            });
        }
        // Ana has a render running and her other requests are being turned away.
        QTRY_VERIFY_WITH_TIMEOUT(anaRefused > 0, 60'000);
        const auto luisPdf = luis.get(pdfPath(luisSale));
        luisAnswered = true;
        for (auto& request : anasRequests) {
            request.join();
        }
        QCOMPARE(luisPdf.status, 200);
        QVERIFY(luisPdf.raw.starts_with("%PDF"));
        QCOMPARE(anaFaults.load(), 0);
    }

    void aRenderPastTheLimitIsKeptForTheRequestThatComesBack() {
        const auto server = TestServer::configured([](ServerConfig& config) {
            config.pdfRenderWait = 10min;
            config.pdfRenderLimit = 0ms;
        });
        const auto ana = server->signedIn("ana@workshop.test");
        const auto slip = largestSlip(ana, "Taller Norte");
        QCOMPARE(ana.patch("/api/v1/sales/" + slip, notes(1)).status, 200);

        const auto late = ana.postEmpty(pdfPath(slip));
        QCOMPARE(late.status, 503);
        QCOMPARE(late.headers.find("Retry-After")->second, std::string("5"));
        QVERIFY2(late.message().find("still being rendered") != std::string::npos, late.raw.c_str());
        // Asked again, the request waits for ana's render, which is still hers, and is given its document.
        const auto kept = ana.get(pdfPath(slip));
        QCOMPARE(kept.status, 200);
        QVERIFY(kept.raw.starts_with("%PDF"));
        QCOMPARE(ana.postEmpty(pdfPath(slip)).raw, kept.raw);
    }
};

QTEST_MAIN(InvoicePdfTurnsTest)
#include "test_invoice_pdf_turns.moc"
