// One read of a keyboard-wedge reader on the booking screen: a 13-digit code and Enter, typed into the screen's
// key area, for a code already in a batch of 500 entries, until that entry's card shows the new quantity. Measured
// once as handled (the card's quantity updated) and once with the next frame of the screen drawn.

#include "models/dto/inventory_item.h"
#include "navigation/base_args.h"
#include "ui/screens/inventory/add_inventory_items_screen.h"
#include "ui/screens/inventory/item_card.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int batchSize = 500;

QString codeOf(int index) {
    return QString::number(8412345000000LL + index);
}

struct Booking {
    Booking() : screen(std::make_shared<const BaseArgs>(QStringLiteral("Principal"), QStringLiteral("i1"))) {
        for (int i = 0; i < batchSize; ++i) {
            InventoryItem entry;
            entry.id = QStringLiteral("item-%1").arg(i);
            entry.inventoryId = QStringLiteral("i1");
            entry.upc = codeOf(i);
            entry.name = QStringLiteral("Tornillo hexagonal M%1 x %2 mm").arg(i % 12 + 3).arg(i % 90 + 10);
            entry.quantity = 1;
            screen.addToList(entry);
        }
        screen.resize(1280, 800);
        screen.show();
        QApplication::processEvents();
    }

    // The reader types the code and Enter; the screen's key area gets each key as it would from the keyboard.
    void read(const QString& code) {
        QWidget* area = screen.keyArea();
        for (const QChar c : code) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
            QApplication::sendEvent(area, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
            QApplication::sendEvent(area, &release);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(area, &enter);
        // The next turn of the event loop, as it would come: the new card shown, the card it replaced deleted.
        QApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the card of the entry at `index` shows as its quantity.
    QString shownQuantity(int index) const {
        for (const ItemCard* card : screen.findChildren<ItemCard*>())
            if (card->isVisibleTo(&screen) &&
                card->findChild<QLabel*>(QStringLiteral("itemCardUpc"))->text() == codeOf(index))
                return card->quantityLabel()->text();
        return {};
    }

    AddInventoryItemsScreen screen;
};

void scanToCard(benchmark::State& state) {
    Booking booking;
    int next = 0;
    int index = 0;
    for (auto _ : state) {
        index = (next++ * 7919) % batchSize;
        booking.read(codeOf(index));
    }
    if (booking.shownQuantity(index) != QString::number(booking.screen.pendingList().at(index).quantity))
        state.SkipWithError("the card does not show the counted quantity");
    state.SetItemsProcessed(state.iterations());
}

void scanToFrame(benchmark::State& state) {
    Booking booking;
    QImage frame(booking.screen.size(), QImage::Format_ARGB32_Premultiplied);
    int next = 0;
    for (auto _ : state) {
        booking.read(codeOf((next++ * 7919) % batchSize));
        // Lays out and paints the screen as the next frame would.
        QPainter painter(&frame);
        booking.screen.render(&painter);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(scanToCard)->Unit(benchmark::kMillisecond);
BENCHMARK(scanToFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppTheme::defaultTheme().apply(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
