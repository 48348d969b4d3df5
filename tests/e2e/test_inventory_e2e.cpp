// The Inventory section against a real tallyvane-server, through its screens: create an inventory, book in a code
// it holds, a code only another inventory of the workshop holds and a new one through the form, then count with
// one difference of each kind, confirm, and check the stock after each step.

#include "app/end_to_end_fixture.h"
#include "app/recording_message_anchor.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/selectors/item_selector.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/inventory/add_inventory_items_screen.h"
#include "ui/screens/inventory/create_inventory_screen.h"
#include "ui/screens/inventory/inventory_differences_screen.h"
#include "ui/screens/inventory/inventory_item_form.h"
#include "ui/screens/inventory/inventory_screen.h"
#include "ui/screens/inventory/item_form_screen.h"
#include "ui/screens/inventory/review_inventory_item_form.h"
#include "ui/screens/inventory/review_inventory_screen.h"
#include "ui/screens/inventory/review_item_form_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Blocks on the coroutine by running the event loop until the task finishes, so each step can use
// a service's result directly.
template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// Every item built here costs 1 to buy and sells for 2; only the code, name and quantity vary.
InventoryItem entry(const QString& inventoryId, const QString& upc, const QString& name, std::int64_t quantity) {
    return InventoryItem{{}, inventoryId, upc, name, quantity, JsonNumber::integral(1), JsonNumber::integral(2)};
}

// Types the code one key at a time, then Return, the way a barcode reader would; the codes are
// plain ASCII, so toLatin1 keeps them intact.
void scan(QWidget* keyArea, const QString& code) {
    for (const QChar c : code)
        QTest::keyClick(keyArea, c.toLatin1());
    QTest::keyClick(keyArea, Qt::Key_Return);
}

void fill(GenericForm* form, const QList<std::pair<QString, QString>>& texts) {
    for (const auto& [field, text] : texts)
        form->controllers().value(field)->setText(text);
}

void submit(QWidget* page) {
    page->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
}

} // namespace

class InventoryEndToEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_e2e.start(), qPrintable(m_e2e.failure()));
        QVERIFY2(m_e2e.signIn(), qPrintable(m_e2e.failure()));
    }

    // The second inventory and its OTHER-1 item, with 9 in stock, are made through the API first,
    // so the UI sees a workshop that already has one inventory.
    void createBookAndCount() {
        const auto workshop = run(WorkshopService::instance().createWorkshop("Taller Norte", "EUR", 21));
        QVERIFY(workshop);
        const auto other = run(InventoryService::instance().createInventory(workshop->id, "Trastienda"));
        QVERIFY(other);
        QVERIFY(run(InventoryService::instance().createItems(other->id, {entry(other->id, "OTHER-1", "Llave", 9)}))
                    .stored());

        // The section opens on the workshop's only inventory; a new one is created there.
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        navigation.selectDestination(1);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* navigator = AppRoutes::buildPage(1, navigation.navigatorKey(1));
        layout->addWidget(navigator);
        window.resize(800, 700);
        window.show();
        // Key clicks sent by scan reach the key area only in the active window.
        QApplication::setActiveWindow(&window);
        auto* home = qobject_cast<InventoryScreen*>(navigator->topPage());
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QCOMPARE(home->currentInventory()->name, QStringLiteral("Trastienda"));
        home->findChild<AppButton*>(QStringLiteral("createInventoryButton"))->click();
        auto* creation = qobject_cast<CreateInventoryScreen*>(navigator->topPage());
        QVERIFY(creation);
        // The name is padded with spaces, yet it is compared as "Principal" further on, so the
        // surrounding spaces are dropped on the way.
        fill(creation->form(), {{QStringLiteral("name"), QStringLiteral(" Principal ")}});
        submit(creation);
        QTRY_COMPARE(navigator->topPage(), home);
        QTRY_COMPARE(home->body(), FetchScreen::Body::content);
        QTRY_COMPARE(home->inventories().size(), 2);

        // Chosen in the drop-down, it becomes current; one of its items is stocked already.
        auto* selector = home->findChild<ItemSelector<Inventory>*>(QStringLiteral("inventorySelector"));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to make the screen switch.
        selector->dropdown()->setCurrentIndex(1);
        emit selector->dropdown()->activated(1);
        QTRY_COMPARE(home->currentInventory()->name, QStringLiteral("Principal"));
        m_inventoryId = home->currentInventory()->id;
        QVERIFY(run(InventoryService::instance().createItems(m_inventoryId,
                                                             {entry(m_inventoryId, "KNOWN-1", "Tornillo", 5)}))
                    .stored());

        // Booking in: the known code twice, the other inventory's code, and a new code through the form.
        tapAction(home, 0);
        auto* booking = qobject_cast<AddInventoryItemsScreen*>(navigator->topPage());
        QVERIFY(booking);
        QTRY_COMPARE(QApplication::focusWidget(), booking->keyArea());
        // Scanning KNOWN-1 a second time adds to its existing line rather than making a third,
        // which is why two lines are pending. The stock becomes KNOWN-1 5+2=7 and OTHER-1 1; the 9
        // belong to the other inventory.
        scan(booking->keyArea(), QStringLiteral("KNOWN-1"));
        scan(booking->keyArea(), QStringLiteral("OTHER-1"));
        scan(booking->keyArea(), QStringLiteral("KNOWN-1"));
        QTRY_COMPARE(booking->pendingList().size(), 2);
        // An unknown code opens the item form; the booking list only grows once that form is
        // submitted.
        scan(booking->keyArea(), QStringLiteral("NEW-1"));
        QTRY_VERIFY(qobject_cast<ItemFormScreen*>(navigator->topPage()));
        auto* formPage = qobject_cast<ItemFormScreen*>(navigator->topPage());
        QTRY_VERIFY(formPage->itemForm());
        fill(formPage->itemForm()->form(), {{QStringLiteral("name"), QStringLiteral("Arandela")},
                                            {QStringLiteral("price_buy"), QStringLiteral("0.05")},
                                            {QStringLiteral("price_sell"), QStringLiteral("0.15")},
                                            {QStringLiteral("quantity"), QStringLiteral("3")}});
        submit(formPage);
        QTRY_COMPARE(booking->pendingList().size(), 3);
        // Confirming books all three lines and returns to the home page, which is depth 1.
        booking->cardList()->confirmButton()->click();
        QTRY_COMPARE(navigator->depth(), 1);
        QCOMPARE(stock(), QStringLiteral("KNOWN-1=7 NEW-1=3 OTHER-1=1"));

        // Counting: one too few of the known code, an unknown extra code, the new one not counted at all.
        tapAction(home, 2);
        auto* counting = qobject_cast<ReviewInventoryScreen*>(navigator->topPage());
        QVERIFY(counting);
        QTRY_COMPARE(QApplication::focusWidget(), counting->keyArea());
        scan(counting->keyArea(), QStringLiteral("OTHER-1"));
        scan(counting->keyArea(), QStringLiteral("KNOWN-1"));
        QTRY_COMPARE(counting->pendingList().size(), 2);
        // The two lookups run side by side, so the entries stand in the order their answers came.
        const int known = counting->pendingList().at(0).upc == QStringLiteral("KNOWN-1") ? 0 : 1;
        // The edit task is kept and waited on only after the form is submitted, since it can end
        // only once the form page has closed.
        QCoro::Task<> editing = counting->navigateToEdit(known);
        auto* countPage = qobject_cast<ReviewItemFormScreen*>(navigator->topPage());
        QVERIFY(countPage);
        QTRY_VERIFY(countPage->itemForm());
        // 6 against the stored 7 gives the one quantity difference.
        fill(countPage->itemForm()->form(), {{QStringLiteral("quantity"), QStringLiteral("6")}});
        submit(countPage);
        QCoro::waitFor(editing);
        // EXTRA-9 is unknown, so the count form opens for it; the 2 entered make it the new item.
        scan(counting->keyArea(), QStringLiteral("EXTRA-9"));
        QTRY_VERIFY(qobject_cast<ReviewItemFormScreen*>(navigator->topPage()));
        countPage = qobject_cast<ReviewItemFormScreen*>(navigator->topPage());
        QTRY_VERIFY(countPage->itemForm());
        fill(countPage->itemForm()->form(), {{QStringLiteral("quantity"), QStringLiteral("2")}});
        submit(countPage);
        // OTHER-1, KNOWN-1 and EXTRA-9 are counted; NEW-1 is left out so it shows as missing.
        QTRY_COMPARE(counting->pendingList().size(), 3);

        counting->cardList()->confirmButton()->click();
        auto* differences = qobject_cast<InventoryDifferencesScreen*>(navigator->topPage());
        QVERIFY(differences);
        QTRY_COMPARE(differences->body(), FetchScreen::Body::content);
        QList<DifferenceType> kinds;
        for (const InventoryDifference& difference : differences->differences())
            kinds.append(difference.type);
        // Counted OTHER-1 matches its stock of 1, so it yields no difference and only three kinds
        // appear.
        QCOMPARE(kinds, (QList<DifferenceType>{DifferenceType::quantityDiff, DifferenceType::newItem,
                                               DifferenceType::missing}));
        differences->findChild<AppButton*>(QStringLiteral("confirmDifferences"))->click();
        QTRY_COMPARE(navigator->depth(), 1);
        // The missing NEW-1 keeps its 3 after confirming; only KNOWN-1 drops to 6 and EXTRA-9 is
        // added with 2.
        QCOMPARE(stock(), QStringLiteral("EXTRA-9=2 KNOWN-1=6 NEW-1=3 OTHER-1=1"));
        // The other inventory was not touched.
        const auto untouched = run(InventoryService::instance().getItemByUPC(other->id, "OTHER-1")).item;
        QVERIFY(untouched);
        QCOMPARE(untouched->quantity, 9);
    }

private:
    // Calls the card's action directly rather than clicking the card. Index 0 opens booking and
    // index 2 opens counting.
    void tapAction(InventoryScreen* home, int index) {
        home->findChild<ActionCardList*>(QStringLiteral("inventoryActions"))->cards().at(index)->action().onTap();
    }

    // "UPC=quantity" of every stored item of the inventory, by UPC.
    QString stock() {
        // A failed load gives an empty list and so an empty string, which any expected stock
        // string then fails to match.
        const QList<InventoryItem> items =
            run(InventoryDifferencesScreen::loadStoredItems(m_inventoryId)).value_or(QList<InventoryItem>());
        QStringList lines;
        for (const InventoryItem& item : items)
            lines.append(item.upc + QLatin1Char('=') + QString::number(item.quantity));
        lines.sort();
        return lines.join(QLatin1Char(' '));
    }

    EndToEndFixture m_e2e;
    RecordingMessageAnchor m_messages;
    QString m_inventoryId;
};

QTEST_MAIN(InventoryEndToEnd)
#include "test_inventory_e2e.moc"
