// Booking stock in against the fake backend: what a scan does (a unit more, a lookup here, then in the workshop,
// else the form), reads that come faster than the lookups, the item form's lookup and checks, the cards, and what
// Confirm books, keeps and closes.

#include "inventory_section.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/inventory_routes.h"
#include "services/journal/operation_journal.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/inventory/add_inventory_items_screen.h"
#include "ui/screens/inventory/inventory_item_form.h"
#include "ui/screens/inventory/item_card.h"
#include "ui/screens/inventory/item_form_screen.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace {

const QByteArray kItems = "/inventories/i1/items";
const QByteArray kWorkshopItems = "/workshops/w1/items";
const QByteArray kPurchases = "/inventories/i1/purchases";

// One line of a booking by code as the till sends it; the stored items here cost 2 and sell at 3.5.
QByteArray line(const char* upc, const char* name, int quantity, const char* buy = "2", const char* sell = "3.5") {
    return QStringLiteral(
               R"({"inventory_id":"i1","name":"%1","upc":"%2","quantity":%3,"price_buy":%4,"price_sell":%5})")
        .arg(QString::fromUtf8(name), QString::fromUtf8(upc))
        .arg(quantity)
        .arg(QString::fromUtf8(buy), QString::fromUtf8(sell))
        .toUtf8();
}

QByteArray bookingOf(const QList<QByteArray>& lines) {
    return R"({"items":[)" + lines.join(',') + "]}";
}

QByteArray stored(const QString& id, const QString& upc, const QString& name, int quantity = 10) {
    return QStringLiteral(R"({"id":"%1","inventory_id":"i1","upc":"%2","name":"%3","quantity":%4,)"
                          R"("price_buy":2,"price_sell":3.5})")
        .arg(id, upc, name)
        .arg(quantity)
        .toUtf8();
}

void scan(AddInventoryItemsScreen* screen, const QString& code) {
    for (const QChar c : code)
        QTest::keyClick(screen->keyArea(), c.toLatin1());
    QTest::keyClick(screen->keyArea(), Qt::Key_Return);
}

// The batch's cards in the list's order (a changed entry's new card is made after the others).
QList<ItemCard*> cards(const AddInventoryItemsScreen* screen) {
    QList<ItemCard*> shown;
    const GenericItemCardList* list = screen->cardList();
    for (int index = 0; index < list->count(); ++index)
        if (auto* card = qobject_cast<ItemCard*>(list->cardAt(index)))
            shown.append(card);
    return shown;
}

struct Booking {
    explicit Booking(BackendFixture& fixture) : section(fixture, {.inventories = "[]"}) {
        section.navigator->push(
            InventoryRoutes::add,
            std::make_shared<const BaseArgs>(QStringLiteral("Principal"), QStringLiteral("i1"), QStringLiteral("w1")));
        screen = section.top<AddInventoryItemsScreen>();
        QApplication::setActiveWindow(&section.window);
        [this] { QTRY_COMPARE(QApplication::focusWidget(), screen->keyArea()); }();
    }

    // The item form a read of an unknown `code` opens; none when it did not open.
    InventoryItemForm* formFor(const QString& code) {
        scan(screen, code);
        InventoryItemForm* form = nullptr;
        [this, &form] {
            QTRY_VERIFY(section.top<ItemFormScreen>());
            auto* page = section.top<ItemFormScreen>();
            QTRY_VERIFY(page->itemForm());
            form = page->itemForm();
        }();
        return form;
    }

    InventorySection section;
    AddInventoryItemsScreen* screen = nullptr;
};

} // namespace

class AddInventoryItemsTest final : public QObject {
    Q_OBJECT

private slots:
    void aStoredCodeScannedThreeTimesIsOneEntryAndOneLookup() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=8400", FakeResponse::json(200, stored("s1", "8400", "Tornillo")));
        Booking booking(fixture);
        // Said while nothing is read, so that it is not taken for the stock count.
        QLabel* hint = booking.screen->cardList()->emptyHint();
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Escanee los artículos que llegan. Se sumarán a las existencias."));

        scan(booking.screen, QStringLiteral("8400"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        QVERIFY(!hint->isVisible());
        scan(booking.screen, QStringLiteral("8400"));
        scan(booking.screen, QStringLiteral("8400"));
        QCOMPARE(booking.screen->pendingList().first().quantity, 3);
        QCOMPARE(booking.screen->pendingList().first().id, QStringLiteral("s1"));
        QCOMPARE(fixture.backend().requestsTo("GET", kItems).size(), 1);
        QCOMPARE(cards(booking.screen).size(), 1);
        QCOMPARE(cards(booking.screen).first()->quantityLabel()->text(), QStringLiteral("3"));
        // The reader's next code is still caught.
        QCOMPARE(QApplication::focusWidget(), booking.screen->keyArea());
    }

    void aCodeWithAWrongCheckDigitIsRefusedWithoutALookup() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=036000291452",
                             FakeResponse::json(200, stored("s1", "0036000291452", "Bujía")));
        Booking booking(fixture);
        // Two digits swapped: no lookup, no entry, no form.
        scan(booking.screen, QStringLiteral("036000921452"));
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("El código 036000921452 no es válido: el dígito de control no coincide.")});
        QVERIFY(booking.screen->pendingList().isEmpty());
        QVERIFY(booking.screen->waitingScans().isEmpty());
        QCOMPARE(fixture.backend().requestsTo("GET", kItems).size(), 0);

        // Read again correctly, it is looked up and booked as the stored item.
        scan(booking.screen, QStringLiteral("036000291452"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        QCOMPARE(booking.screen->pendingList().first().id, QStringLiteral("s1"));
        QCOMPARE(fixture.messages().texts().size(), 1);
    }

    void readsFasterThanTheLookupsAreAllCounted() {
        BackendFixture fixture;
        using namespace std::chrono_literals;
        fixture.backend().on("GET", kItems + "?upc=111",
                             FakeResponse::json(200, stored("s1", "111", "Uno")).after(80ms));
        fixture.backend().on("GET", kItems + "?upc=222",
                             FakeResponse::json(200, stored("s2", "222", "Dos")).after(20ms));
        fixture.backend().on("GET", kWorkshopItems, FakeResponse::json(404, R"({"message":"no"})"));
        Booking booking(fixture);
        for (const char* code : {"111", "222", "111", "111", "222", "333", "333"})
            scan(booking.screen, QString::fromLatin1(code));
        QTRY_COMPARE(booking.screen->pendingList().size(), 2);
        QTRY_VERIFY(booking.section.top<ItemFormScreen>());

        QHash<QString, std::int64_t> counted;
        for (const InventoryItem& entry : booking.screen->pendingList())
            counted.insert(entry.upc, entry.quantity);
        QCOMPARE(counted, (QHash<QString, std::int64_t>{{"111", 3}, {"222", 2}}));
        // One lookup per code; the code found nowhere opens one form holding both reads.
        QCOMPARE(fixture.backend().requestsTo("GET", kItems).size(), 3);
        auto* form = booking.section.top<ItemFormScreen>();
        QTRY_VERIFY(form->itemForm());
        const TextControllers& fields = form->itemForm()->form()->controllers();
        QCOMPARE(fields.value(QStringLiteral("upc"))->text(), QStringLiteral("333"));
        QCOMPARE(fields.value(QStringLiteral("quantity"))->text(), QStringLiteral("2"));
    }

    void aCodeOfAnotherInventoryIsBookedAsANewItemHere() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kWorkshopItems,
                             FakeResponse::json(200, R"({"id":"o9","inventory_id":"i2","upc":"77","name":"Tuerca",)"
                                                     R"("quantity":5,"price_buy":1,"price_sell":1.25})"));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]"));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("77"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        const InventoryItem entry = booking.screen->pendingList().first();
        QCOMPARE(entry.id, QString());
        QCOMPARE(entry.inventoryId, QStringLiteral("i1"));
        QCOMPARE(entry.name, QStringLiteral("Tuerca"));
        QCOMPARE(fixture.backend().requestsTo("GET", kWorkshopItems).first().query, QByteArray("upc=77"));

        booking.screen->cardList()->confirmButton()->click();
        QTRY_COMPARE(booking.section.navigator->depth(), 1);
        QCOMPARE(fixture.backend().requestsTo("POST", kPurchases).first().body,
                 bookingOf({line("77", "Tuerca", 1, "1", "1.25")}));
    }

    void theFormLooksTheUpcUpAndLocksNameAndPrices() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kWorkshopItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kItems + "?upc=8400", FakeResponse::json(200, stored("s1", "8400", "Tornillo")));
        Booking booking(fixture);
        InventoryItemForm* form = booking.formFor(QStringLiteral("999"));
        QVERIFY(form);
        const TextControllers& fields = form->form()->controllers();
        QCOMPARE(fields.value(QStringLiteral("upc"))->text(), QStringLiteral("999"));
        QCOMPARE(fields.value(QStringLiteral("quantity"))->text(), QString());

        auto leaveUpc = [form](const QString& code) {
            form->form()->controllers().value(QStringLiteral("upc"))->setText(code);
            return form->applyLookupStateForUpc(code);
        };
        fields.value(QStringLiteral("name"))->setText(QStringLiteral("Mío"));
        QCoro::waitFor(leaveUpc(QStringLiteral("999")));
        QVERIFY(!form->isLocked());
        QCOMPARE(fields.value(QStringLiteral("name"))->text(), QStringLiteral("Mío"));

        QCoro::waitFor(leaveUpc(QStringLiteral(" 8400 ")));
        QVERIFY(form->isLocked());
        QCOMPARE(fields.value(QStringLiteral("name"))->text(), QStringLiteral("Tornillo"));
        QCOMPARE(fields.value(QStringLiteral("price_buy"))->text(), QStringLiteral("2"));
        QCOMPARE(fields.value(QStringLiteral("price_sell"))->text(), QStringLiteral("3.5"));
        QVERIFY(!form->form()->fieldWidget(QStringLiteral("name"))->isEnabled());
        QVERIFY(form->form()->fieldWidget(QStringLiteral("quantity"))->isEnabled());

        QCoro::waitFor(leaveUpc(QStringLiteral("999")));
        QVERIFY(!form->isLocked());
        QCOMPARE(fields.value(QStringLiteral("name"))->text(), QString());
        QCOMPARE(fields.value(QStringLiteral("price_sell"))->text(), QString());
        QVERIFY(form->form()->fieldWidget(QStringLiteral("name"))->isEnabled());
    }

    void aFailedLookupInTheFormIsSaidAndProvesNothing() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kWorkshopItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kItems + "?upc=8400", FakeResponse::json(200, stored("s1", "8400", "Tornillo")));
        fixture.backend().on("GET", kItems + "?upc=777", FakeResponse::json(503, R"({"message":"caído"})"));
        Booking booking(fixture);
        InventoryItemForm* form = booking.formFor(QStringLiteral("999"));
        QVERIFY(form);
        const TextControllers& fields = form->form()->controllers();
        auto leaveUpc = [form](const QString& code) {
            form->form()->controllers().value(QStringLiteral("upc"))->setText(code);
            return form->applyLookupStateForUpc(code);
        };
        const QString failed = QStringLiteral("Sin conexión: no se pudo buscar el código %1. Se volverá a buscar con "
                                              "la próxima lectura o acción.");

        QCoro::waitFor(leaveUpc(QStringLiteral("8400")));
        QVERIFY(form->isLocked());
        // The same code again, now without an answer: what is known of it stays.
        fixture.backend().on("GET", kItems + "?upc=8400", FakeResponse::dropped());
        QCoro::waitFor(leaveUpc(QStringLiteral("8400")));
        QCOMPARE(fixture.messages().texts(), QStringList{failed.arg(QStringLiteral("8400"))});
        QVERIFY(form->isLocked());
        QCOMPARE(fields.value(QStringLiteral("name"))->text(), QStringLiteral("Tornillo"));

        // Another code without an answer: the other item's name goes, and the code is not taken for a new one.
        const qsizetype workshopAsked = fixture.backend().requestsTo("GET", kWorkshopItems).size();
        QCoro::waitFor(leaveUpc(QStringLiteral("777")));
        QCOMPARE(fixture.messages().texts().last(), failed.arg(QStringLiteral("777")));
        QVERIFY(!form->isLocked());
        QCOMPARE(fields.value(QStringLiteral("name"))->text(), QString());
        QCOMPARE(fixture.backend().requestsTo("GET", kWorkshopItems).size(), workshopAsked);
        fields.value(QStringLiteral("name"))->setText(QStringLiteral("Mío"));
        QCoro::waitFor(leaveUpc(QStringLiteral("777")));
        QCOMPARE(fields.value(QStringLiteral("name"))->text(), QStringLiteral("Mío"));

        // Submitted without an answer: said so, and the entry goes as typed, to be looked up again when booked.
        fields.value(QStringLiteral("price_buy"))->setText(QStringLiteral("1"));
        fields.value(QStringLiteral("price_sell"))->setText(QStringLiteral("2"));
        fields.value(QStringLiteral("quantity"))->setText(QStringLiteral("3"));
        const qsizetype told = fixture.messages().texts().size();
        form->form()->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        QCOMPARE(fixture.messages().texts().mid(told), QStringList{failed.arg(QStringLiteral("777"))});
        QCOMPARE(booking.screen->pendingList().first().id, QString());
        QCOMPARE(booking.screen->pendingList().first().name, QStringLiteral("Mío"));
    }

    void aSubmittedFormOfAStoredCodeBooksTheStoredItem() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kWorkshopItems, FakeResponse::json(404, R"({"message":"no"})"));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("555"));
        QTRY_VERIFY(booking.section.top<ItemFormScreen>());
        auto* page = booking.section.top<ItemFormScreen>();
        QTRY_VERIFY(page->itemForm());
        const TextControllers& fields = page->itemForm()->form()->controllers();
        fields.value(QStringLiteral("name"))->setText(QStringLiteral("Arandela"));
        fields.value(QStringLiteral("price_buy"))->setText(QStringLiteral("0.10"));
        fields.value(QStringLiteral("price_sell"))->setText(QStringLiteral("0.25"));
        fields.value(QStringLiteral("quantity"))->setText(QStringLiteral("12"));
        // Meanwhile someone stored the code: the form's own lookup finds it.
        fixture.backend().on("GET", kItems + "?upc=555", FakeResponse::json(200, stored("s5", "555", "Arandela M4")));
        page->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();

        QTRY_COMPARE(booking.section.navigator->topPage(), booking.screen);
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        const InventoryItem entry = booking.screen->pendingList().first();
        QCOMPARE(entry.id, QStringLiteral("s5"));
        QCOMPARE(entry.name, QStringLiteral("Arandela M4"));
        QCOMPARE(entry.quantity, 12);
        // Back from the form, the reader is caught again.
        QTRY_COMPARE(QApplication::focusWidget(), booking.screen->keyArea());
    }

    void cardsChangeQuantitiesAndConfirmFollowsTheBatch() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().on("GET", kItems + "?upc=2", FakeResponse::json(200, stored("s2", "2", "Dos")));
        Booking booking(fixture);
        AppButton* confirm = booking.screen->cardList()->confirmButton();
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(confirm->text(), QStringLiteral("Confirmar"));
        scan(booking.screen, QStringLiteral("1"));
        scan(booking.screen, QStringLiteral("2"));
        QTRY_COMPARE(cards(booking.screen).size(), 2);
        QVERIFY(confirm->isEnabled());

        ItemCard* first = cards(booking.screen).first();
        QVERIFY(!first->decreaseButton()->isEnabled());
        QCOMPARE(first->increaseButton()->accessibleName(), QStringLiteral("Una unidad más"));
        QCOMPARE(first->decreaseButton()->accessibleName(), QStringLiteral("Una unidad menos"));
        QCOMPARE(first->removeButton()->accessibleName(), QStringLiteral("Quitar"));
        first->increaseButton()->click();
        QTRY_COMPARE(booking.screen->pendingList().first().quantity, 2);
        QTRY_VERIFY(cards(booking.screen).first()->decreaseButton()->isEnabled());
        cards(booking.screen).first()->decreaseButton()->click();
        QTRY_COMPARE(booking.screen->pendingList().first().quantity, 1);
        // Clicking a card's button leaves the reader's codes caught.
        QCOMPARE(QApplication::focusWidget(), booking.screen->keyArea());

        cards(booking.screen).last()->removeButton()->click();
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        cards(booking.screen).first()->removeButton()->click();
        QTRY_COMPARE(booking.screen->pendingList().size(), 0);
        QVERIFY(!confirm->isEnabled());
    }

    void aBookingThatSucceedsClosesTheScreen() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]"));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("1"));
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        QTRY_COMPARE(booking.screen->pendingList().first().quantity, 2);
        booking.screen->cardList()->confirmButton()->click();
        QTRY_COMPARE(booking.section.navigator->depth(), 1);
        QCOMPARE(fixture.backend().requestsTo("POST", kPurchases).first().body, bookingOf({line("1", "Uno", 2)}));
        QVERIFY(fixture.messages().texts().isEmpty());
    }

    void aRefusedBookingKeepsTheBatchForAnotherTry() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().enqueue("POST", kPurchases, FakeResponse::json(409, R"({"message":"inventario cerrado"})"));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]"));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        InventoryItem fresh;
        fresh.upc = QStringLiteral("2");
        fresh.name = QStringLiteral("Dos");
        fresh.inventoryId = QStringLiteral("i1");
        fresh.quantity = 4;
        booking.screen->addToList(fresh);

        booking.screen->cardList()->confirmButton()->click();
        QTRY_VERIFY(!booking.screen->isSubmitting());
        QTRY_VERIFY(booking.screen->failureLine()->isVisible());
        QCOMPARE(booking.section.navigator->topPage(), booking.screen);
        QCOMPARE(booking.screen->pendingList().size(), 2);
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("Error al actualizar artículos: inventario cerrado")});
        QCOMPARE(booking.screen->failureLine()->text(),
                 QStringLiteral("Quedan 2 artículos sin guardar; pulse Confirmar para reintentarlo."));
        QCOMPARE(StateRegistry::instance().get<OperationJournal>().waitingCount(), 0);

        booking.screen->cardList()->confirmButton()->click();
        QTRY_COMPARE(booking.section.navigator->depth(), 1);
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", kPurchases);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).body, bookingOf({line("1", "Uno", 1), line("2", "Dos", 4, "0", "0")}));
        QVERIFY(sent.at(0).header("Idempotency-Key") != sent.at(1).header("Idempotency-Key"));
    }

    void aBookingWhoseAnswerIsLostIsKeptAndAppliedOnce() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        // Both the attempt and the network layer's own resend lose their answer.
        fixture.backend().enqueue("POST", kPurchases, FakeResponse::dropped());
        fixture.backend().enqueue("POST", kPurchases, FakeResponse::dropped());
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]"));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);

        booking.screen->cardList()->confirmButton()->click();
        booking.screen->cardList()->confirmButton()->click();
        QTRY_COMPARE(booking.section.navigator->depth(), 1);
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("Guardado en este equipo: se enviará cuando vuelva la conexión.")});
        OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
        QCOMPARE(journal.entries().size(), 1);
        const QString id = journal.entries().first().id;
        QTRY_COMPARE(journal.entry(id)->state, JournalState::stored);
        const QList<FakeRequest> bookings = fixture.backend().requestsTo("POST", kPurchases);
        QCOMPARE(bookings.size(), 3);
        for (const FakeRequest& sent : bookings) {
            QCOMPARE(sent.header("Idempotency-Key"), id.toUtf8());
            QCOMPARE(sent.body, bookingOf({line("1", "Uno", 1)}));
        }
    }

    void readsDuringABookingStayForTheNextOne() {
        BackendFixture fixture;
        using namespace std::chrono_literals;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]").after(100ms));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        booking.screen->cardList()->confirmButton()->click();
        QTRY_COMPARE(fixture.backend().requestsTo("POST", kPurchases).size(), 1);
        // A second press while booking books nothing twice; a read meanwhile waits for the next Confirm.
        booking.screen->cardList()->confirmButton()->click();
        scan(booking.screen, QStringLiteral("1"));
        QTRY_VERIFY(!booking.screen->isSubmitting());
        QCOMPARE(booking.section.navigator->topPage(), booking.screen);
        QCOMPARE(booking.screen->pendingList().size(), 1);
        QCOMPARE(booking.screen->pendingList().first().quantity, 1);
        QCOMPARE(fixture.backend().requestsTo("POST", kPurchases).size(), 1);
    }

    void confirmWaitsForTheLookupStillRunning() {
        BackendFixture fixture;
        using namespace std::chrono_literals;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().on("GET", kItems + "?upc=2", FakeResponse::json(200, stored("s2", "2", "Dos")).after(300ms));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]"));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        scan(booking.screen, QStringLiteral("2"));
        AppButton* confirm = booking.screen->cardList()->confirmButton();
        confirm->click();
        QVERIFY(confirm->isLoading());
        QVERIFY(fixture.backend().requestsTo("POST", kPurchases).isEmpty());

        QTRY_COMPARE(booking.section.navigator->depth(), 1);
        QCOMPARE(fixture.backend().requestsTo("POST", kPurchases).first().body,
                 bookingOf({line("1", "Uno", 1), line("2", "Dos", 1)}));
    }

    void aBookingEndingUnderAFormLeavesTheFormOpen() {
        BackendFixture fixture;
        using namespace std::chrono_literals;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().on("GET", kItems + "?upc=999", FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kWorkshopItems, FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]").after(300ms));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        booking.screen->cardList()->confirmButton()->click();
        QTRY_COMPARE(fixture.backend().requestsTo("POST", kPurchases).size(), 1);
        scan(booking.screen, QStringLiteral("999"));
        QTRY_VERIFY(booking.section.top<ItemFormScreen>());

        QTRY_VERIFY(!booking.screen->isSubmitting());
        QVERIFY(booking.screen->pendingList().isEmpty());
        QCOMPARE(booking.section.navigator->depth(), 3);
        auto* form = booking.section.top<ItemFormScreen>();
        QVERIFY(form);
        QTRY_VERIFY(form->itemForm());
        QCOMPARE(form->itemForm()->form()->controllers().value(QStringLiteral("upc"))->text(), QStringLiteral("999"));
    }

    void aFailedLookupIsSaidAndLookedUpAgainWithTheNextRead() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=5", FakeResponse::dropped());
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        Booking booking(fixture);
        scan(booking.screen, QStringLiteral("5"));
        QTRY_VERIFY(!booking.screen->waitingScans().isLookingUp());
        QCOMPARE(fixture.messages().texts(),
                 QStringList{QStringLiteral("Sin conexión: no se pudo buscar el código 5. Se volverá a buscar con la "
                                            "próxima lectura o acción.")});
        // No form: the code may well be stored.
        QCOMPARE(booking.section.navigator->topPage(), booking.screen);
        QVERIFY(booking.screen->holdsUnconfirmedWork());

        fixture.backend().on("GET", kItems + "?upc=5", FakeResponse::json(200, stored("s5", "5", "Cinco")));
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 2);
        QVERIFY(booking.screen->waitingScans().isEmpty());
        QStringList ids;
        for (const InventoryItem& entry : booking.screen->pendingList())
            ids.append(entry.id);
        ids.sort();
        QCOMPARE(ids, (QStringList{QStringLiteral("s1"), QStringLiteral("s5")}));
    }

    void leavingWithUnconfirmedEntriesAsksFirst() {
        BackendFixture fixture;
        Booking booking(fixture);
        QStringList asked;
        ConfirmationAnswer answer = ConfirmationAnswer::no;
        ConfirmationDialog::setResponder([&](const ConfirmationRequest& request) {
            asked.append(request.title + QStringLiteral(" / ") + request.message);
            return answer;
        });
        InventoryItem entry;
        entry.upc = QStringLiteral("1");
        entry.name = QStringLiteral("Uno");
        entry.quantity = 2;
        booking.screen->addToList(entry);

        QVERIFY(!QCoro::waitFor(booking.section.navigator->requestPop()));
        QCOMPARE(booking.section.navigator->topPage(), booking.screen);
        QCOMPARE(asked, QStringList{QStringLiteral("¿Descartar lo escaneado? / Hay 1 artículo sin confirmar. Si sale "
                                                   "ahora, se perderá.")});
        answer = ConfirmationAnswer::yes;
        QVERIFY(QCoro::waitFor(booking.section.navigator->requestPop()));
        QCOMPARE(booking.section.navigator->depth(), 1);
        ConfirmationDialog::setResponder({});
    }

    void leavingWhileABookingIsSentAsksOnlyAboutWhatWasReadMeanwhile() {
        BackendFixture fixture;
        using namespace std::chrono_literals;
        fixture.backend().on("GET", kItems + "?upc=1", FakeResponse::json(200, stored("s1", "1", "Uno")));
        fixture.backend().on("POST", kPurchases, FakeResponse::json(200, "[]").after(300ms));
        Booking booking(fixture);
        QStringList asked;
        ConfirmationDialog::setResponder([&](const ConfirmationRequest& request) {
            asked.append(request.message);
            return ConfirmationAnswer::no;
        });
        scan(booking.screen, QStringLiteral("1"));
        QTRY_COMPARE(booking.screen->pendingList().size(), 1);
        booking.screen->cardList()->confirmButton()->click();
        QVERIFY(booking.screen->isSubmitting());
        // One more unit read while the first goes out: that one alone would be lost.
        scan(booking.screen, QStringLiteral("1"));
        QVERIFY(!QCoro::waitFor(booking.section.navigator->requestPop()));
        QCOMPARE(asked, QStringList{QStringLiteral("Hay 1 artículo sin confirmar. Si sale ahora, se perderá.")});
        QTRY_VERIFY(!booking.screen->isSubmitting());
        QCOMPARE(booking.screen->pendingList().first().quantity, 1);

        // The journal holds the whole booking on its way: leaving loses nothing and asks nothing.
        booking.screen->cardList()->confirmButton()->click();
        QVERIFY(booking.screen->isSubmitting());
        QVERIFY(QCoro::waitFor(booking.section.navigator->requestPop()));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(booking.section.navigator->depth(), 1);
        const OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
        QTRY_COMPARE(journal.entries().size(), 2);
        QTRY_COMPARE(journal.waitingCount(), 0);
        const QList<FakeRequest> bookings = fixture.backend().requestsTo("POST", kPurchases);
        QCOMPARE(bookings.size(), 2);
        for (const FakeRequest& sent : bookings)
            QCOMPARE(sent.body, bookingOf({line("1", "Uno", 1)}));
        ConfirmationDialog::setResponder({});
    }

    void anEmptyBatchIsLeftWithoutAQuestion() {
        BackendFixture fixture;
        Booking booking(fixture);
        bool asked = false;
        ConfirmationDialog::setResponder([&](const ConfirmationRequest&) {
            asked = true;
            return ConfirmationAnswer::no;
        });
        QVERIFY(QCoro::waitFor(booking.section.navigator->requestPop()));
        QVERIFY(!asked);
        ConfirmationDialog::setResponder({});
    }
};

QTEST_MAIN(AddInventoryItemsTest)
#include "test_add_inventory_items.moc"
