// The till's journal: how long the cashier's confirmation waits for the sale to be written to the journal (a
// synchronous commit), and how long 1,000 sales kept while the server could not be reached take to reach a real
// tallyvane-server on this machine once it can.

#include "app/fake_secure_store.h"
#include "app/server_process.h"
#include "app/workshop_seller.h"
#include "models/dto/sale_content.h"
#include "platform/platform_services.h"
#include "services/api/inventory_service.h"
#include "services/api/sale_service.h"
#include "services/api/workshop_service.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <qcorotask.h>

#include <algorithm>
#include <chrono>

namespace {

// Number of sales recorded while the server is unreachable, then sent in one timed pass.
constexpr int kWaitingSales = 1000;

// A port nobody listens on: every request is refused at once, as with the server gone.
QString unreachableBaseUrl() {
    // Listens on a free localhost port, reads the port number and closes again, so that requests
    // to it find nobody listening.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port);
}

// Takes the values by value so sorting leaves the caller's list alone. It picks index share × (n −
// 1), rounded down: for 2,000 values, 0.99 gives index 1,979 and 1.0 gives the maximum.
double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.at(static_cast<size_t>(share * static_cast<double>(values.size() - 1)));
}

// A signed-in till with its journal open, on a fresh server with one workshop and three items in stock.
struct Till {
    // Any failure while starting the server or creating the user ends the process through qFatal.
    Till() {
        QStandardPaths::setTestModeEnabled(true);
        if (!server.start() || !server.createUser(QStringLiteral("caja@example.com"), QStringLiteral("bench pass 8")))
            qFatal("server: %s", qPrintable(server.failure()));
        BackendSettings::setBaseUrl(server.baseUrl());
        PlatformServices::install(HostPlugins{&store, nullptr});
        SessionRequestContext::install();
        StateRegistry::instance().reset();
        // The journal file lives in tillDir, which QTemporaryDir deletes when the Till is
        // destroyed.
        journal().open(tillDir.filePath(QStringLiteral("till.sqlite")));
        QCoro::waitFor(AuthService::instance().signInWithEmail(QStringLiteral("caja@example.com"),
                                                               QStringLiteral("bench pass 8")));
        const auto workshop = QCoro::waitFor(WorkshopService::instance().createWorkshop("Taller", "EUR", 21));
        if (!WorkshopSeller::give(server.baseUrl(), *store.value(QStringLiteral("access_token")), workshop->id))
            qFatal("the workshop was not given its seller");
        const auto inventory = QCoro::waitFor(InventoryService::instance().createInventory(workshop->id, "Almacén"));
        QList<InventoryItem> items;
        for (int i = 0; i < 3; ++i)
            items.append(InventoryItem{{},
                                       inventory->id,
                                       QString::number(8412345000000LL + i),
                                       QStringLiteral("Tornillo M%1").arg(i),
                                       1'000'000,
                                       JsonNumber::integral(1),
                                       JsonNumber::fractional(0.95 + i)});
        QCoro::waitFor(InventoryService::instance().createItems(inventory->id, items));
        // Reads the items back from the server so the sale lines carry the stored records, each
        // line with quantity 2.
        const auto page = QCoro::waitFor(InventoryService::instance().getItemsByInventory(inventory->id, 1));
        QList<SelectedInventoryItem> lines;
        for (const InventoryItem& item : page->data)
            lines.append({item, 2});
        // One sale content with three lines, reused by every recorded sale.
        sale = SaleContent{workshop->id,           std::nullopt, QStringLiteral("CASH"),
                           QStringLiteral("PAID"), std::nullopt, lines};
    }

    // Resets the registry and platform services before members are destroyed: first the store,
    // then the server, and tillDir last.
    ~Till() {
        StateRegistry::instance().reset();
        PlatformServices::reset();
    }

    static OperationJournal& journal() { return StateRegistry::instance().get<OperationJournal>(); }

    QTemporaryDir tillDir;
    ServerProcess server;
    FakeSecureStore store;
    SaleContent sale;
};

void recordSale(benchmark::State& state) {
    Till till;
    // Switches to the refused port before timing, so every recordSale call runs without the
    // server.
    BackendSettings::setBaseUrl(unreachableBaseUrl());
    std::vector<double> latencies;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Each call is timed on its own clock; the percentile counters come from these times.
        const auto id = SaleService::instance().recordSale(till.sale, QStringLiteral("venta"));
        latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (!id)
            state.SkipWithError("the journal did not keep the sale");
        // Lets the journal handle its events between sales.
        QCoreApplication::processEvents();
    }
    // With 2,000 iterations, p50 is sorted index 999 and p99 is index 1,979.
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = percentile(latencies, 1.0);
}

void sendWaitingSales(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh Till per iteration gives a new server and an empty journal.
        Till till;
        // Keeps the real server URL so it can be restored after the sales are queued.
        const QString online = BackendSettings::baseUrl();
        BackendSettings::setBaseUrl(unreachableBaseUrl());
        for (int sale = 0; sale < kWaitingSales; ++sale)
            SaleService::instance().recordSale(till.sale, QStringLiteral("venta %1").arg(sale));
        // Waits for the journal to stop sending to the refused port, so all 1,000 sales are
        // waiting when timing starts.
        while (Till::journal().isSending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        BackendSettings::setBaseUrl(online);
        QElapsedTimer clock;
        clock.start();
        // Starts the retry from the last entry's id and then waits until no sales are left
        // waiting.
        Till::journal().retryNow(Till::journal().entries().last().id);
        while (Till::journal().waitingCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Manual time counts only retry-to-empty, without the setup or the queuing.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["sales"] = kWaitingSales;
}

} // namespace

BENCHMARK(recordSale)->Unit(benchmark::kMillisecond)->Iterations(2000);
// A single iteration, timed by SetIterationTime.
BENCHMARK(sendWaitingSales)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) {
    // A QCoreApplication suffices, as no widgets are created.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
