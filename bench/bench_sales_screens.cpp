// The Sales screens against a running tallyvane-server (bench/sales_screens.sh starts one with 100,000 sales):
// opening the invoice PDF screen of a 60-line sale until its first page is painted, and changing the page of the
// sales list until the new rows are painted. Every iteration is the whole path a person waits for: the request, the
// answer, the reading, the screen built and painted.
//
// Environment: BENCH_URL (the server's base URL), BENCH_EMAIL, BENCH_PASSWORD, BENCH_WORKSHOP.

#include "models/dto/inventory_item.h"
#include "navigation/base_args.h"
#include "platform/memory_secure_store.h"
#include "platform/platform_services.h"
#include "services/api/inventory_service.h"
#include "services/api/invoice_service.h"
#include "services/api/sale_service.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "state/journal_account.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"
#include "ui/components/pdf/pdf_preview.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/screens/invoices/invoice_pdf_screen.h"
#include "ui/screens/invoices/pdf_viewer.h"
#include "ui/screens/sales/view_sales_screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QPdfView>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <qcorotask.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// Number of items created for the sale and of lines sold in it.
constexpr int kLines = 60;
// Upper bound, in milliseconds, that waitUntil allows for any awaited condition.
constexpr int kTimeoutMs = 30000;

// Gives an empty string when the variable is unset.
QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// Tells when a widget (or any widget inside it) has been painted.
class PaintWatch final : public QObject {
public:
    // Installs the filter on the application, so it sees events for every object; the destructor
    // removes it again.
    explicit PaintWatch(std::function<bool(QWidget*)> wanted) : m_wanted(std::move(wanted)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }
    void reset() { m_painted = false; }

protected:
    // Only a paint whose widget passes wanted is noted, and returning false lets every event go on
    // to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_wanted(static_cast<QWidget*>(watched)))
            m_painted = true;
        return false;
    }

private:
    std::function<bool(QWidget*)> m_wanted;
    bool m_painted = false;
};

// Turns the event loop in slices of at most 5 ms until done() holds. Elapsed time is checked
// between slices, and past 30 s the function returns false.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Set once by main before any benchmark runs; all the invoice benchmarks open this sale.
QString g_saleId;

// A sale of 60 different items, paid, so it has its final invoice.
QString createLongSale() {
    // Returns an empty id if any step fails, which main reports as a setup failure.
    InventoryService& inventories = InventoryService::instance();
    const auto inventory =
        QCoro::waitFor(inventories.createInventory(env("BENCH_WORKSHOP"), QStringLiteral("Bench 60 lines")));
    if (!inventory)
        return {};
    QList<InventoryItem> items;
    // The current millisecond time stamps both the item codes (its last 8 digits followed by 1000
    // + i) and the sale reference, so that each run makes new ones.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    for (int i = 0; i < kLines; ++i)
        items.append({{},
                      inventory->id,
                      stamp.right(8) + QString::number(1000 + i),
                      QStringLiteral("Recambio de prueba número %1").arg(i + 1),
                      1000,
                      JsonNumber::fractional(1.5 + i),
                      JsonNumber::fractional(2.75 + i)});
    if (!QCoro::waitFor(inventories.purchaseItems(inventory->id, items)).success())
        return {};
    QList<SelectedInventoryItem> lines;
    // Reads pages until at least 60 items are gathered, each becoming a line of quantity 2; a
    // failed or empty page ends with an empty id.
    for (std::int64_t page = 1; lines.size() < kLines; ++page) {
        const auto stored = QCoro::waitFor(inventories.getItemsByInventory(inventory->id, page));
        if (!stored || stored->data.isEmpty())
            return {};
        for (const InventoryItem& item : stored->data)
            lines.append({item, 2});
    }
    // Only the first 60 lines are sold, because the last page read can bring more than needed.
    const auto sale = QCoro::waitFor(SaleService::instance().createSaleFromItems(
        env("BENCH_WORKSHOP"), std::nullopt, QStringLiteral("CARD"), QStringLiteral("PAID"), std::nullopt,
        lines.mid(0, kLines), QStringLiteral("bench-60-") + stamp));
    return sale.value_or(QString());
}

void openInvoicePdf(benchmark::State& state, bool generate) {
    QWidget window;
    window.resize(1280, 800);
    window.show();
    for (auto _ : state) {
        auto args = std::make_shared<InvoicePdfArgs>(QStringLiteral("PDF de factura"), g_saleId);
        args->generateInvoice = generate;
        InvoicePdfScreen* screen = nullptr;
        // Built before the screen and reading it through the captured pointer, so paints seen
        // while screen is still null are ignored.
        PaintWatch watch([&screen](QWidget* widget) {
            return screen && screen->viewer() && widget == screen->viewer()->preview()->view()->viewport();
        });
        screen = new InvoicePdfScreen(args, &window);
        screen->resize(window.size());
        screen->show();
        // Timing runs from screen construction to the first paint of the PDF view's viewport.
        if (!waitUntil([&] { return watch.painted(); })) {
            state.SkipWithError("the first page was never painted");
            break;
        }
        // Teardown is left out of the timing, so only opening counts.
        state.PauseTiming();
        // Out of the watch's sight before it goes: the window repaints while the screen is torn down.
        delete std::exchange(screen, nullptr);
        // Handles the events the deletion left behind before the next iteration builds a new
        // screen.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_openInvoicePdf(benchmark::State& state) {
    openInvoicePdf(state, false);
}

void BM_openInvoicePdfGenerated(benchmark::State& state) {
    openInvoicePdf(state, true);
}

void BM_salesListPageChange(benchmark::State& state) {
    QWidget window;
    window.resize(1280, 800);
    ViewSalesScreen* screen = nullptr;
    PaintWatch watch([&screen](QWidget* widget) {
        return screen && screen->table() && widget == screen->table()->dataView()->viewport();
    });
    screen =
        new ViewSalesScreen(std::make_shared<const BaseArgs>(QStringLiteral("Bench"), env("BENCH_WORKSHOP")), &window);
    screen->resize(window.size());
    window.show();
    screen->show();
    // The first page counts as ready once the table viewport has painted and pagination is known;
    // totalPages is read only after that.
    if (!waitUntil([&] { return watch.painted() && screen->pagination(); })) {
        state.SkipWithError("the first page never came");
        return;
    }
    const std::int64_t pages = screen->pagination()->totalPages;
    std::int64_t page = 1;
    for (auto _ : state) {
        // Cycles through pages 2 to N and back to 1, where N = min(pages, 500): from 1 it goes to
        // 2, from 499 to 500, and from 500 to 1.
        page = page % std::min<std::int64_t>(pages, 500) + 1;
        // Cleared before the change, so a paint from before the request cannot end the wait.
        watch.reset();
        screen->onPageChanged(page);
        // Needs all of the following at once: a paint since the reset, pagination on the requested
        // page, and the body showing content.
        if (!waitUntil([&] {
                return watch.painted() && screen->pagination() && screen->pagination()->currentPage == page &&
                       screen->body() == FetchScreen::Body::content;
            })) {
            state.SkipWithError("the page was never painted");
            break;
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
}

} // namespace

// Runs each benchmark for at least 3 seconds of wall-clock time.
BENCHMARK(BM_openInvoicePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_openInvoicePdfGenerated)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_salesListPageChange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Holds the session in memory for the length of the run.
    MemorySecureStore store;
    PlatformServices::install(HostPlugins{&store, nullptr});
    SessionRequestContext::install();
    // A set result means the URL was refused; exit code 2 keeps this case apart from the setup
    // failure's exit code 1.
    if (BackendSettings::setBaseUrl(env("BENCH_URL"))) {
        std::fprintf(stderr, "bench_sales_screens: BENCH_URL is not a usable server URL\n");
        return 2;
    }
    // The sign-in result is not checked here; main reports failure only if the sale or its PDF
    // cannot be made.
    QCoro::waitFor(AuthService::instance().signInWithEmail(env("BENCH_EMAIL"), env("BENCH_PASSWORD")));
    // Decided writes go through the signed-in account's journal, as in the application.
    StateRegistry::instance().get<JournalAccount>();
    QDeadlineTimer journalDeadline(5000);
    while (!StateRegistry::instance().get<OperationJournal>().isOpen() && !journalDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    g_saleId = createLongSale();
    // The invoice PDF is generated once, before any timing.
    if (g_saleId.isEmpty() || !QCoro::waitFor(InvoiceService::instance().generateInvoicePdf(g_saleId))) {
        std::fprintf(stderr, "bench_sales_screens: could not sign in or create the 60-line sale\n");
        return 1;
    }
    // Benchmark arguments are parsed only after the whole setup has finished.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
