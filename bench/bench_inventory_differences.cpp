// The differences screen over an inventory of 5,000 items on a real tallyvane-server (SQLite, loopback): every
// page of stored items loaded one after another, compared with a count of the whole inventory, and the difference
// cards shown. One iteration is one screen from being shown until its content is up.

#include "app/fake_secure_store.h"
#include "app/server_process.h"
#include "platform/platform_services.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "state/journal_account.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"
#include "ui/screens/inventory/inventory_differences_screen.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Number of items stored in the one inventory, also the items-processed count per iteration; the
// counted list built in open yields 70 differences from it: 50 short, 10 uncounted and 10 unknown
// codes.
constexpr int inventorySize = 5000;
// Items are created in 5,000 / 1,000 = 5 requests, and the inner loop always builds a full batch
// of batchSize items.
constexpr int batchSize = 1000;

// Blocks on QCoro::waitFor until the task has finished and hands back its result, so each setup
// call to the server completes before the next one starts.
template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// A signed-in user whose workshop has one inventory of 5,000 items, and a count of it: 50 items counted one short,
// 10 not counted at all and 10 codes the inventory does not hold.
class Shop final {
public:
    // Works through its steps in order and returns false, with failure() set, at the first failing
    // check. Test mode is switched on first so that the QStandardPaths locations used afterwards
    // are Qt's test directories.
    bool open() {
        QStandardPaths::setTestModeEnabled(true);
        if (!m_server.start() ||
            !m_server.createUser(QStringLiteral("bench@example.com"), QStringLiteral("bench 5000 items")))
            return fail(m_server.failure());
        // A set value from setBaseUrl is a refusal and carries its reason, which becomes the
        // failure text.
        if (const auto refused = BackendSettings::setBaseUrl(m_server.baseUrl()))
            return fail(*refused);
        PlatformServices::install(HostPlugins{&m_store, nullptr});
        SessionRequestContext::install();
        StateRegistry::instance().reset();
        run(AuthService::instance().signInWithEmail(QStringLiteral("bench@example.com"),
                                                    QStringLiteral("bench 5000 items")));
        // Decided writes go through the signed-in account's journal, as in the application.
        StateRegistry::instance().get<JournalAccount>();
        // Turns the event loop in 20 ms slices for up to 5 seconds while waiting for the journal
        // to open; once the deadline passes, setup carries on either way.
        QDeadlineTimer journalDeadline(5000);
        while (!StateRegistry::instance().get<OperationJournal>().isOpen() && !journalDeadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The inventory is only requested when the workshop exists, so either missing result ends
        // open with the one message.
        const auto workshop = run(WorkshopService::instance().createWorkshop("Taller", "EUR", 21));
        const auto inventory =
            workshop ? run(InventoryService::instance().createInventory(workshop->id, "Principal")) : std::nullopt;
        if (!inventory)
            return fail(QStringLiteral("no workshop or inventory"));
        m_inventoryId = inventory->id;
        // Stored quantities run from 1 to 40 as i % 40 + 1; for example, item 7 is stored with 8.
        for (int first = 0; first < inventorySize; first += batchSize) {
            QList<InventoryItem> batch;
            for (int i = first; i < first + batchSize; ++i)
                batch.append(itemOf(i, i % 40 + 1));
            if (!run(InventoryService::instance().createItems(m_inventoryId, batch)).stored())
                return fail(QStringLiteral("items not created"));
        }
        // Items 0 to 9 are left out of the count. Each index ending in 50 within its hundred is
        // counted one short: item 150 is stored with 150 % 40 + 1 = 31 and counted as 30, which
        // gives 50 short items among 10 to 4,999.
        for (int i = 10; i < inventorySize; ++i)
            m_counted.append(itemOf(i, i % 40 + 1 - (i % 100 == 50 ? 1 : 0)));
        // Indices 5,000 to 5,009 give ten codes beyond every stored one.
        for (int i = 0; i < 10; ++i)
            m_counted.append(itemOf(inventorySize + i, 1));
        return true;
    }

    // A fresh args object is built on each call, so each iteration's screen gets its own.
    std::shared_ptr<const ReviewDifferencesArgs> args() const {
        auto args = std::make_shared<ReviewDifferencesArgs>(QStringLiteral("Diferencias de Inventario"));
        args->inventoryId = m_inventoryId;
        args->reviewedItems = m_counted;
        return args;
    }

    const QString& failure() const { return m_failure; }

private:
    // The code is a fixed base plus the index, so the counted entry for index i carries the same
    // code as the stored item i.
    InventoryItem itemOf(int index, std::int64_t quantity) const {
        return InventoryItem{{},
                             m_inventoryId,
                             QString::number(8412345000000LL + index),
                             QStringLiteral("Artículo %1").arg(index),
                             quantity,
                             JsonNumber::fractional(0.35),
                             JsonNumber::fractional(0.95)};
    }

    // Stores the reason and returns false, so a caller can write return fail(...) as one
    // statement.
    bool fail(const QString& why) {
        m_failure = why;
        return false;
    }

    ServerProcess m_server;
    FakeSecureStore m_store;
    QString m_inventoryId;
    QList<InventoryItem> m_counted;
    QString m_failure;
};

// Set by main only after open succeeds and cleared after the run; loadAndCompare dereferences it
// without a check.
Shop* shop = nullptr;

void loadAndCompare(benchmark::State& state) {
    std::size_t differences = 0;
    for (auto _ : state) {
        // A new screen is built each iteration, so every iteration loads all pages again from the
        // server.
        InventoryDifferencesScreen screen(shop->args());
        screen.resize(1280, 800);
        screen.show();
        // WaitForMoreEvents sleeps until an event arrives instead of spinning, and the iteration
        // ends only once the body has reached content.
        while (screen.body() != FetchScreen::Body::content)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        differences = static_cast<std::size_t>(screen.differences().size());
    }
    // Any count other than 50 + 10 + 10 = 70 marks the run as failed.
    if (differences != 70)
        state.SkipWithError("unexpected differences");
    state.counters["differences"] = static_cast<double>(differences);
    state.SetItemsProcessed(state.iterations() * inventorySize);
}

} // namespace

// Five fixed iterations measured in wall-clock time, because most of each iteration is spent
// waiting for the server.
BENCHMARK(loadAndCompare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller chose one, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppTheme::defaultTheme().apply(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Shop opened;
    if (!opened.open()) {
        std::fprintf(stderr, "bench_inventory_differences: %s\n", qPrintable(opened.failure()));
        return 1;
    }
    shop = &opened;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop = nullptr;
    // Reset while opened still exists, before its server and store are destroyed at return.
    StateRegistry::instance().reset();
    PlatformServices::reset();
    return 0;
}
