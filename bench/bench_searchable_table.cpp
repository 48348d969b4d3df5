// A searchable table over a loaded page of 1,000 items, filtered on every keystroke as the item screens do: the
// screen's multi-field filter over name and UPC, then the table fed the rows that are left. Measured with and
// without drawing the visible rows.

#include "models/dto/inventory_item.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/components/tables/searchable_table.h"
#include "ui/components/tables/table_data_view.h"
#include "utils/helpers/currency_helper.h"
#include "utils/helpers/filter_helper.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int pageSize = 1000;

QList<InventoryItem> itemPage() {
    QList<InventoryItem> items;
    for (int i = 0; i < pageSize; ++i) {
        InventoryItem item;
        item.id = QStringLiteral("9f1c2d3e-0000-4000-8000-%1").arg(100000000000LL + i);
        item.upc = QString::number(8412345000000LL + i);
        item.name = QStringLiteral("Tornillo hexagonal M%1 x %2 mm").arg(i % 12 + 3).arg(i % 90 + 10);
        item.quantity = i % 250;
        item.priceBuy = JsonNumber::fractional(0.35 + i);
        item.priceSell = JsonNumber::fractional(0.95 + i);
        items.append(item);
    }
    return items;
}

QString money(const JsonNumber& amount) {
    return CurrencyHelper::formatCurrency(amount.toDouble(), QStringLiteral("EUR")).value_or(amount.toString());
}

// The item screen in miniature: it owns the page and answers every keystroke with the filtered rows.
struct ItemScreen {
    ItemScreen()
        : table(QStringList{"Nombre", "Código de barras", "Cantidad", "Precio de compra", "Precio de venta"},
                {[](const InventoryItem& item) { return item.name; },
                 [](const InventoryItem& item) { return item.upc; },
                 [](const InventoryItem& item) { return QString::number(item.quantity); },
                 [](const InventoryItem& item) { return money(item.priceBuy); },
                 [](const InventoryItem& item) { return money(item.priceSell); }}) {
        table.setSearchHint(QStringLiteral("Nombre / Código de barras"));
        table.setEmptyText(QStringLiteral("No hay artículos"));
        table.setOnSearch([this](const std::optional<QString>& query) {
            table.setItems(FilterHelper<InventoryItem>::applyFilter(items, query, predicate));
        });
        table.setPagination(PaginationInfo{7, 2, 3, 1});
        table.setItems(items);
        table.resize(1280, 800);
        table.show();
        QApplication::processEvents();
    }

    QList<InventoryItem> items = itemPage();
    FilterHelper<InventoryItem>::Predicate predicate = FilterHelper<InventoryItem>::createMultiFieldPredicate(
        {[](const InventoryItem& item) { return std::optional(item.name); },
         [](const InventoryItem& item) { return std::optional(item.upc); }});
    SearchableTable<InventoryItem> table;
};

// What a person types: a name narrowing down, then a UPC, one key at a time, and the box emptied again.
const QStringList keystrokes{"t", "to", "tor", "torn", "torni", "tornillo m1",  "tornillo m1 x 2",
                             "",  "8",  "84",  "841",  "84123", "841234500099", ""};

void type(ItemScreen& screen, const QString& text) {
    QLineEdit* input = screen.table.searchBar()->input();
    input->setText(text);
    // Exactly what the search box does on an edit.
    emit input->textEdited(text);
}

void filterPerKeystroke(benchmark::State& state) {
    ItemScreen screen;
    qsizetype next = 0;
    for (auto _ : state) {
        type(screen, keystrokes.at(next++ % keystrokes.size()));
        benchmark::DoNotOptimize(screen.table.rows().size());
    }
    state.SetItemsProcessed(state.iterations() * pageSize);
}

void filterAndDrawPerKeystroke(benchmark::State& state) {
    ItemScreen screen;
    QImage frame(screen.table.size(), QImage::Format_ARGB32_Premultiplied);
    qsizetype next = 0;
    for (auto _ : state) {
        type(screen, keystrokes.at(next++ % keystrokes.size()));
        // Lays out and paints the whole table as the next frame would.
        QPainter painter(&frame);
        screen.table.render(&painter);
    }
    state.SetItemsProcessed(state.iterations() * pageSize);
}

} // namespace

BENCHMARK(filterPerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(filterAndDrawPerKeystroke)->Unit(benchmark::kMillisecond);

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
