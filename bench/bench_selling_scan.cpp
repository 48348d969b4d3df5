// Selling by scanner against a real tallyvane-server on this machine: from the Enter that ends a scanned code to
// the new line laid out and painted in the cart of the item selection screen. Each read is a new item, so each one
// asks the server for its code; offline, the server can not be reached and the till's kept catalogue answers. The
// latencies of all reads are reported as percentiles.

#include "app/fake_secure_store.h"
#include "app/server_process.h"
#include "app/workshop_seller.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "platform/platform_services.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "state/account_config_state.h"
#include "state/journal_account.h"
#include "state/navigation_state.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"
#include "ui/screens/selling/checkout_scan_catcher.h"
#include "ui/screens/selling/selling_inventory_screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTcpServer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <qcorotask.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kItems = 600;
constexpr int kCartSize = 30;

QString upcOf(int index) {
    return QString::number(8412345000000LL + index);
}

// A signed-in client with a workshop of kItems items on a fresh server, and the item selection screen on top.
struct Counter {
    Counter() {
        QStandardPaths::setTestModeEnabled(true);
        if (!server.start() || !server.createUser(QStringLiteral("caja@example.com"), QStringLiteral("bench pass 8")))
            qFatal("server: %s", qPrintable(server.failure()));
        BackendSettings::setBaseUrl(server.baseUrl());
        PlatformServices::install(HostPlugins{&store, nullptr});
        SessionRequestContext::install();
        StateRegistry::instance().reset();
        QCoro::waitFor(AuthService::instance().signInWithEmail(QStringLiteral("caja@example.com"),
                                                               QStringLiteral("bench pass 8")));
        // Decided writes go through the signed-in account's journal, as in the application.
        StateRegistry::instance().get<JournalAccount>();
        QDeadlineTimer journalDeadline(5000);
        while (!StateRegistry::instance().get<OperationJournal>().isOpen() && !journalDeadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const auto workshop = QCoro::waitFor(WorkshopService::instance().createWorkshop("Taller", "EUR", 21));
        if (!WorkshopSeller::give(server.baseUrl(), *store.value(QStringLiteral("access_token")), workshop->id))
            qFatal("the workshop was not given its seller");
        const auto inventory = QCoro::waitFor(InventoryService::instance().createInventory(workshop->id, "Almacén"));
        QList<InventoryItem> items;
        for (int i = 0; i < kItems; ++i)
            items.append(InventoryItem{{},
                                       inventory->id,
                                       upcOf(i),
                                       QStringLiteral("Tornillo M%1").arg(i),
                                       1000,
                                       JsonNumber::integral(1),
                                       JsonNumber::fractional(0.95 + i)});
        QCoro::waitFor(InventoryService::instance().createItems(inventory->id, items));
        auto& config = StateRegistry::instance().get<AccountConfigState>();
        while (!config.isReady())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoro::waitFor(config.updateSelectedWorkshop(workshop->id, workshop->name, workshop->currency));

        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = AppRoutes::buildPage(0, StateRegistry::instance().get<NavigationState>().navigatorKey(0));
        layout->addWidget(navigator);
        window.resize(1280, 800);
        window.show();
        navigator->push(QStringLiteral("/selling/view"),
                        std::make_shared<const SellingFlowArgs>(QStringLiteral("Seleccionar artículos")));
        screen = qobject_cast<SellingInventoryScreen*>(navigator->topPage());
        while (screen->items().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The first page started a reload of the kept catalogue; the one waited for here runs once that is done.
        QDeadlineTimer keeping(60'000);
        while (!QCoro::waitFor(WorkshopService::instance().refreshCatalogue(workshop->id))) {
            if (keeping.hasExpired())
                qFatal("the catalogue was not kept");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    ~Counter() {
        window.hide();
        StateRegistry::instance().reset();
        PlatformServices::reset();
    }

    ServerProcess server;
    FakeSecureStore store;
    QWidget window;
    SectionNavigator* navigator = nullptr;
    SellingInventoryScreen* screen = nullptr;
};

void send(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.at(static_cast<size_t>(share * static_cast<double>(values.size() - 1)));
}

void scanToCartLine(benchmark::State& state, bool offline) {
    Counter counter;
    if (offline) {
        // A port nobody listens on: every request is refused at once, as with the server gone.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        BackendSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &counter.window;
    std::vector<double> latencies;
    int next = 0;
    bool shown = false;
    QObject::connect(counter.screen, &SellingInventoryScreen::selectionShown, counter.screen,
                     [&shown] { shown = true; });
    for (auto _ : state) {
        state.PauseTiming();
        if (counter.screen->selection().size() >= kCartSize)
            counter.screen->clearAllSelectedItems();
        const QString code = upcOf(next++ % kItems);
        for (const QChar c : code)
            send(target, Qt::Key_0 + c.digitValue(), QString(c));
        shown = false;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        send(target, Qt::Key_Return, QStringLiteral("\r"));
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The new row laid out and the window painted, as the next frame shows it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        counter.window.repaint();
        latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = percentile(latencies, 1.0);
}

} // namespace

BENCHMARK_CAPTURE(scanToCartLine, online, false)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK_CAPTURE(scanToCartLine, offline, true)->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
