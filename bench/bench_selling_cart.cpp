// A long cart on the item selection screen: adding the 100th line to a cart of 99 by a tap on its catalog row, up
// to the cart laid out and painted again. The screen runs against the fake backend with an empty catalog; the
// lines are handed to it directly.

#include "app/backend_fixture.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/screens/selling/selling_inventory_screen.h"

#include <QApplication>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Target cart size: 99 lines are prepared untimed, and the 100th is the timed one.
constexpr int kLines = 100;

// Every index gets its own id, code and price, with 250 in stock.
InventoryItem item(int index) {
    InventoryItem made;
    made.id = QStringLiteral("9f1c2d3e-0000-4000-8000-%1").arg(100000000000LL + index);
    made.inventoryId = QStringLiteral("i1");
    made.upc = QString::number(8412345000000LL + index);
    made.name = QStringLiteral("Tornillo hexagonal M%1 x %2 mm").arg(index % 12 + 3).arg(index % 90 + 10);
    made.quantity = 250;
    made.priceSell = JsonNumber::fractional(0.95 + index);
    return made;
}

void addHundredthLine(benchmark::State& state) {
    QStandardPaths::setTestModeEnabled(true);
    BackendFixture fixture;
    // Canned answers give an empty summary, no inventories and one empty page of workshop items,
    // so the catalog shows no rows.
    fixture.storeSession();
    fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
    fixture.store().set(QStringLiteral("selected_currency"), QStringLiteral("EUR"));
    fixture.backend().on("GET", "/workshops/w1/summary", FakeResponse::json(200, "{}"));
    fixture.backend().on("GET", "/inventories", FakeResponse::json(200, "[]"));
    fixture.backend().on("GET", "/workshops/w1/items",
                         FakeResponse::json(200, R"({"data":[],"pagination":{"totalPages":1,"currentPage":1}})"));
    auto& config = StateRegistry::instance().get<AccountConfigState>();
    // Blocks between events until the account configuration is ready, before any screen is built.
    while (!config.isReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Builds the navigator page for section 0 with that section's key from the navigation state.
    auto* navigator = AppRoutes::buildPage(0, StateRegistry::instance().get<NavigationState>().navigatorKey(0));
    layout->addWidget(navigator);
    window.resize(1280, 800);
    window.show();
    navigator->push(QStringLiteral("/selling/view"),
                    std::make_shared<const SellingFlowArgs>(QStringLiteral("Seleccionar artículos")));
    auto* screen = qobject_cast<SellingInventoryScreen*>(navigator->topPage());
    // Waits until the screen's body shows content before any lines are added.
    while (screen->body() != FetchScreen::Body::content)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    QList<InventoryItem> items;
    for (int i = 0; i < kLines; ++i)
        items.append(item(i));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from an empty cart and adds 99 lines, all outside the timing.
        screen->clearAllSelectedItems();
        for (int i = 0; i < kLines - 1; ++i)
            screen->onItemSelected(items.at(i));
        // Delivers posted layout requests and deferred deletions now, and repaints synchronously,
        // so the timed step starts from a settled, painted cart.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.repaint();
        state.ResumeTiming();
        // The timed part: one selection, its layout pass and a synchronous repaint.
        screen->onItemSelected(items.at(kLines - 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.repaint();
    }
    // Reports the cart size left by the last iteration.
    state.counters["lines"] = static_cast<double>(screen->selection().size());
}

} // namespace

// Fixed at 50 iterations because every iteration also rebuilds the 99-line cart.
BENCHMARK(addHundredthLine)->Unit(benchmark::kMillisecond)->Iterations(50);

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
