/*
 * Tests AddActionScreen<Record> through three subclasses that differ only in their overrides:
 * booking merges by trimmed UPC and adds up quantities, counting replaces the old entry, and
 * clients keep the base behaviour. open builds a RouteTable whose root page creates the screen
 * with fixed BaseArgs, registers blank add and edit form pages through FormPages, and mounts
 * everything in a SectionNavigator inside a test window. navigateToAdd or navigateToEdit pushes a
 * form route whose FormArgs the test keeps. The test then calls onSaved on those arguments as the
 * form would, possibly several times, and the returned task finishes only after maybePop closes
 * the form. Scans are simulated with a fake clock and key clicks on keyArea.
 */
#include "models/dto/client.h"
#include "models/dto/inventory_item.h"
#include "navigation/route_observer.h"
#include "navigation/section_navigator.h"
#include "state/navigator_key.h"
#include "ui/components/cards/generic_item_card.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/screens/generic/add_action_screen.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Sets only upc, name and quantity; every other field keeps its default, so entries built here
// match only by the key the screen uses.
InventoryItem itemOf(const QString& upc, std::int64_t quantity, const QString& name = QStringLiteral("Bolt")) {
    InventoryItem item;
    item.upc = upc;
    item.name = name;
    item.quantity = quantity;
    return item;
}

// Booking items in: entries are the same by trimmed UPC and their quantities add up; a scan adds one unit.
class BookingScreen final : public AddActionScreen<InventoryItem> {
public:
    using AddActionScreen::AddActionScreen;
    // Counts submitItems calls, checked after the confirm button is clicked.
    int submitted = 0;

protected:
    QString formBaseRoute() const override { return QStringLiteral("/inventory"); }
    // Trimming makes " 8400 " and "8400" the same entry.
    QString entryKey(const InventoryItem& item) const override { return item.upc.trimmed(); }
    InventoryItem mergeEntries(const InventoryItem& existing, const InventoryItem& arriving) const override {
        // Keeps the existing fields and adds the quantities: 2 and then 3 of 8400 become one entry
        // of 5.
        return existing.copyWith(existing.quantity + arriving.quantity);
    }
    std::optional<InventoryItem> withQuantity(const InventoryItem& item, std::int64_t quantity) const override {
        // Returning a value lets updateQuantityInList change the entry; ClientsScreen has no such
        // override, and its list stays as it was.
        return item.copyWith(quantity);
    }
    // A scan adds one unit through addToList, so two scans of 8400 merge into quantity 2.
    void onBarcodeScanned(const QString& code) override { addToList(itemOf(code, 1)); }
    QWidget* buildItemCard(const InventoryItem& item, int, std::function<void()> onEdit,
                           std::function<void()>) override {
        // The edit callback goes to the card; the remove callback is ignored here.
        return new GenericItemCard(item.name, new QLabel(QString::number(item.quantity)), {}, std::move(onEdit));
    }
    QCoro::Task<> submitItems() override {
        ++submitted;
        co_return;
    }
};

// Counting stock: the same by id, the arriving count replaces the old one.
class CountingScreen final : public AddActionScreen<InventoryItem> {
public:
    using AddActionScreen::AddActionScreen;

protected:
    // Form routes therefore open under /inventory/review/form/.
    QString formBaseRoute() const override { return QStringLiteral("/inventory/review"); }
    QString confirmLabel() const override { return QStringLiteral("Review & Compare"); }
    // The arriving entry replaces the old one whole: a count of 3 followed by 7 leaves 7.
    InventoryItem mergeEntries(const InventoryItem&, const InventoryItem& arriving) const override { return arriving; }
    QWidget* buildItemCard(const InventoryItem& item, int, std::function<void()>, std::function<void()>) override {
        return new GenericItemCard(item.name, nullptr, {});
    }
    QCoro::Task<> submitItems() override { co_return; }
};

// Clients keep every default: the same by id, the first one stays, quantities mean nothing.
class ClientsScreen final : public AddActionScreen<Client> {
public:
    using AddActionScreen::AddActionScreen;

protected:
    QWidget* buildItemCard(const Client& client, int, std::function<void()>, std::function<void()>) override {
        return new GenericItemCard(client.name, nullptr, {});
    }
    QCoro::Task<> submitItems() override { co_return; }
};

// The page every form route opens in these tests; it keeps the arguments it was pushed with.
template <typename Record> struct FormPages {
    QStringList routes;
    std::shared_ptr<const FormArgs<Record>> last;

    void addTo(RouteTable& table, const QString& base) {
        for (const QString& route : {base + "/form/add", base + "/form/edit"}) {
            // Each builder records its route and keeps the shared arguments, so the test can call
            // onSaved after the page has been pushed.
            table.add<FormArgs<Record>>(route, [this, route](std::shared_ptr<const FormArgs<Record>> args) {
                routes.append(route);
                last = args;
                return new QWidget;
            });
        }
    }
};

} // namespace

class TestAddActionScreen final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Each test gets a fresh window, and the captured form pages are emptied so routes from an
        // earlier test do not count.
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_items = {};
        m_clients = {};
    }
    void cleanup() {
        // The navigator was created with the window as its parent, so it is destroyed first while
        // the window still exists.
        m_navigator.reset();
        m_window.reset();
    }

    void addFormArgumentsAndMergeBySum() {
        auto* screen = open<BookingScreen>(QStringLiteral("/inventory"));
        // Passing a code makes it the prefilledId; title, id and workshopId come from the BaseArgs
        // in open, and an add form gets no item.
        QCoro::Task<> adding = screen->navigateToAdd(QStringLiteral("8400"));
        QCOMPARE(m_items.routes, QStringList{"/inventory/form/add"});
        QCOMPARE(m_items.last->title, QStringLiteral("Shop"));
        QCOMPARE(m_items.last->id, std::optional<QString>("inv-1"));
        QCOMPARE(m_items.last->workshopId, std::optional<QString>("w-1"));
        QCOMPARE(m_items.last->prefilledId, std::optional<QString>("8400"));
        QCOMPARE(m_items.last->item, std::nullopt);

        // onSaved adds to the list at once, but the navigate task stays pending until the form
        // page is popped.
        m_items.last->onSaved(itemOf(QStringLiteral("8400"), 2));
        QVERIFY(!adding.isReady());
        m_navigator->maybePop();
        QCoro::waitFor(adding);

        // The same UPC again, by hand with surrounding spaces, then by a second form: one entry, quantities added.
        QCoro::Task<> again = screen->navigateToAdd();
        // Without a code the add form gets no prefilled id.
        QCOMPARE(m_items.last->prefilledId, std::nullopt);
        // One open form may save several times; " 8400 " trims to the existing key, giving 2 + 3 =
        // 5, and 9900 is appended after it.
        m_items.last->onSaved(itemOf(QStringLiteral(" 8400 "), 3));
        m_items.last->onSaved(itemOf(QStringLiteral("9900"), 1));
        m_navigator->maybePop();
        QCoro::waitFor(again);
        QCOMPARE(screen->pendingList().size(), 2);
        QCOMPARE(screen->pendingList().at(0).quantity, 5);
        QCOMPARE(screen->pendingList().at(1).upc, QStringLiteral("9900"));
    }

    void savingFromTheEditFormReplacesTheEntryInPlace() {
        auto* screen = open<BookingScreen>(QStringLiteral("/inventory"));
        screen->addToList(itemOf(QStringLiteral("1"), 3, QStringLiteral("First")));
        screen->addToList(itemOf(QStringLiteral("2"), 4, QStringLiteral("Second")));

        // Editing index 0 opens the edit route with that entry as item and no prefilled id.
        QCoro::Task<> editing = screen->navigateToEdit(0);
        QCOMPARE(m_items.routes.last(), QStringLiteral("/inventory/form/edit"));
        QCOMPARE(m_items.last->item, std::optional(screen->pendingList().at(0)));
        QCOMPARE(m_items.last->prefilledId, std::nullopt);
        // Saved unchanged: 3 stays 3 (not 6).
        m_items.last->onSaved(*m_items.last->item);
        QCOMPARE(screen->pendingList().at(0).quantity, 3);
        m_navigator->maybePop();
        QCoro::waitFor(editing);

        // Saved with a new quantity and name: the entry changes where it stands.
        editing = screen->navigateToEdit(1);
        // Same UPC "2", so the save replaces the entry at index 1 instead of adding a third; the
        // list size stays 2.
        m_items.last->onSaved(itemOf(QStringLiteral("2"), 9, QStringLiteral("Second, renamed")));
        m_navigator->maybePop();
        QCoro::waitFor(editing);
        QCOMPARE(screen->pendingList().size(), 2);
        QCOMPARE(screen->pendingList().at(1).name, QStringLiteral("Second, renamed"));
        QCOMPARE(screen->pendingList().at(1).quantity, 9);
    }

    void countingReplacesQuantities() {
        auto* screen = open<CountingScreen>(QStringLiteral("/inventory/review"));
        InventoryItem counted = itemOf(QStringLiteral("1"), 3);
        // The id is set so that the two saves below, which differ only in quantity, land on the
        // same entry.
        counted.id = QStringLiteral("item-1");
        QCoro::Task<> adding = screen->navigateToAdd();
        QCOMPARE(m_items.routes.last(), QStringLiteral("/inventory/review/form/add"));
        m_items.last->onSaved(counted);
        m_items.last->onSaved(counted.copyWith(7));
        m_navigator->maybePop();
        QCoro::waitFor(adding);
        QCOMPARE(screen->pendingList().size(), 1);
        QCOMPARE(screen->pendingList().first().quantity, 7);

        QCoro::Task<> editing = screen->navigateToEdit(0);
        // Saving the edited entry unchanged leaves the count at 7.
        m_items.last->onSaved(*m_items.last->item);
        m_navigator->maybePop();
        QCoro::waitFor(editing);
        QCOMPARE(screen->pendingList().first().quantity, 7);
    }

    void clientsKeepTheFirstEntry() {
        // ClientsScreen keeps the base merge and withQuantity: a second save with id temp-1 leaves
        // "Ana" as she was, and updateQuantityInList changes nothing.
        auto* screen = open<ClientsScreen, Client>(QStringLiteral("/clients"));
        Client first;
        first.id = QStringLiteral("temp-1");
        first.name = QStringLiteral("Ana");
        Client same = first;
        same.name = QStringLiteral("Ana again");
        QCoro::Task<> adding = screen->navigateToAdd();
        QCOMPARE(m_clients.routes, QStringList{"/clients/form/add"});
        m_clients.last->onSaved(first);
        m_clients.last->onSaved(same);
        m_navigator->maybePop();
        QCoro::waitFor(adding);
        QCOMPARE(screen->pendingList(), QList<Client>{first});
        screen->updateQuantityInList(0, 5);
        QCOMPARE(screen->pendingList(), QList<Client>{first});
    }

    void scannedCodesJoinTheList() {
        auto* screen = open<BookingScreen>(QStringLiteral("/inventory"));
        // A fake clock that starts at the epoch; through setClock the screen reads this value, so
        // the gaps between keys are exact.
        std::chrono::steady_clock::time_point now{};
        screen->setClock([&now] { return now; });
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        // Keys reach the scanner only while keyArea has focus, which needs the window shown and
        // active first.
        QTRY_VERIFY(screen->keyArea()->hasFocus());

        // Each character comes 20ms after the one before and Return 20ms after the last, a pace
        // that counts as one scanned code.
        const auto scan = [&](const char* code) {
            for (const char* c = code; *c; ++c) {
                now += 20ms;
                QTest::keyClick(screen->keyArea(), *c);
            }
            now += 20ms;
            QTest::keyClick(screen->keyArea(), Qt::Key_Return);
        };
        scan("8400");
        scan("8400");
        // A person typing slowly never makes a code.
        now += 1s;
        // After a one-second pause, '7' followed by Return 150ms later is not taken as a code, so
        // only the merged 8400 entry is in the list below.
        QTest::keyClick(screen->keyArea(), '7');
        now += 150ms;
        QTest::keyClick(screen->keyArea(), Qt::Key_Return);
        QCOMPARE(screen->pendingList().size(), 1);
        QCOMPARE(screen->pendingList().first().upc, QStringLiteral("8400"));
        QCOMPARE(screen->pendingList().first().quantity, 2);
    }

    void removingTheLastEntryDisablesConfirm() {
        auto* screen = open<BookingScreen>(QStringLiteral("/inventory"));
        // Confirm starts disabled with the base label "Confirmar", since BookingScreen does not
        // override confirmLabel.
        AppButton* confirm = screen->cardList()->confirmButton();
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(confirm->text(), QStringLiteral("Confirmar"));
        screen->addToList(itemOf(QStringLiteral("1"), 1));
        screen->addToList(itemOf(QStringLiteral("2"), 1));
        QVERIFY(confirm->isEnabled());
        // One click calls submitItems exactly once.
        confirm->click();
        QCOMPARE(screen->submitted, 1);
        screen->updateQuantityInList(1, 12);
        QCOMPARE(screen->pendingList().at(1).quantity, 12);
        // Removing index 0 moves "2" to the front; removing it too empties the list and disables
        // confirm again.
        screen->removeFromList(0);
        QCOMPARE(screen->pendingList().first().upc, QStringLiteral("2"));
        screen->removeFromList(0);
        QVERIFY(!confirm->isEnabled());
    }

    void drawsItsOwnTitleBarAndConfirmLabel() {
        auto* screen = open<CountingScreen>(QStringLiteral("/inventory/review"));
        m_window->show();
        // The screen draws its own title bar from the BaseArgs title, with a leading action that
        // has an accessible name, and confirm uses CountingScreen's label.
        QCOMPARE(screen->titleBar()->title(), QStringLiteral("Shop"));
        QVERIFY(screen->titleBar()->leading());
        QVERIFY(!screen->titleBar()->leading()->accessibleName().isEmpty());
        QCOMPARE(screen->cardList()->confirmButton()->text(), QStringLiteral("Review & Compare"));
    }

private:
    template <typename Screen, typename Record = InventoryItem> Screen* open(const QString& base) {
        // Every screen opens with title Shop, id inv-1 and workshop w-1, the values the
        // form-argument checks expect.
        auto args =
            std::make_shared<const BaseArgs>(QStringLiteral("Shop"), QStringLiteral("inv-1"), QStringLiteral("w-1"));
        Screen* screen = nullptr;
        // The root builder stores the new screen in the local pointer it captures by reference;
        // the navigator builds the root page when it is constructed, which sets screen before it
        // is returned.
        RouteTable routes([&screen, args] { return screen = new Screen(args); });
        // Client screens register their form pages in m_clients and all other screens in m_items,
        // matching the record type of the FormArgs.
        if constexpr (std::is_same_v<Record, Client>)
            m_clients.addTo(routes, base);
        else
            m_items.addTo(routes, base);
        m_navigator = std::make_unique<SectionNavigator>(routes, m_key, m_observer, m_window.get());
        // Gives the navigator the window's 800 by 600 size so its pages lay out with room.
        m_navigator->resize(m_window->size());
        return screen;
    }

    std::unique_ptr<QWidget> m_window;
    NavigatorKey m_key;
    RouteObserver m_observer;
    std::unique_ptr<SectionNavigator> m_navigator;
    FormPages<InventoryItem> m_items;
    FormPages<Client> m_clients;
};

QTEST_MAIN(TestAddActionScreen)
#include "test_add_action_screen.moc"
