// Counting stock against the fake backend: scans and the counting form, the differences between the count and
// every stored page, and confirming (or not) what is sent.

#include "inventory_section.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/inventory_routes.h"
#include "services/journal/operation_journal.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/controls/app_badge.h"
#include "ui/components/controls/app_button.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/inventory/counting_rules.h"
#include "ui/screens/inventory/inventory_differences_screen.h"
#include "ui/screens/inventory/inventory_screen.h"
#include "ui/screens/inventory/review_inventory_item_form.h"
#include "ui/screens/inventory/review_inventory_screen.h"
#include "ui/screens/inventory/review_item_form_screen.h"

#include <QApplication>
#include <QLabel>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FakeResponse)

namespace {

const QByteArray kItems = "/inventories/i1/items";

QByteArray item(const QString& id, const QString& upc, int quantity) {
    return QStringLiteral(R"({"id":"%1","inventory_id":"i1","upc":"%2","name":"Item %2","quantity":%3,)"
                          R"("price_buy":1,"price_sell":2})")
        .arg(id, upc)
        .arg(quantity)
        .toUtf8();
}

QByteArray page(const QList<QByteArray>& items, int current, int total, bool next) {
    return "{\"data\":[" + items.join(',') + "],\"pagination\":{\"totalPages\":" + QByteArray::number(total) +
           ",\"currentPage\":" + QByteArray::number(current) +
           ",\"nextPage\":" + (next ? QByteArray::number(current + 1) : QByteArray("null")) +
           ",\"prevPage\":" + (current > 1 ? QByteArray::number(current - 1) : QByteArray("null")) + "}}";
}

void scan(QWidget* keyArea, const QString& code) {
    for (const QChar c : code)
        QTest::keyClick(keyArea, c.toLatin1());
    QTest::keyClick(keyArea, Qt::Key_Return);
}

InventoryItem counted(const QString& id, const QString& upc, std::int64_t quantity) {
    InventoryItem entry;
    entry.id = id;
    entry.inventoryId = QStringLiteral("i1");
    entry.upc = upc;
    entry.name = QStringLiteral("Item ") + upc;
    entry.quantity = quantity;
    return entry;
}

struct Review {
    explicit Review(BackendFixture& fixture) : section(fixture, {.inventories = "[]"}) {
        section.navigator->push(InventoryRoutes::review,
                                std::make_shared<const BaseArgs>(QStringLiteral("Principal"), QStringLiteral("i1")));
        screen = section.top<ReviewInventoryScreen>();
        QApplication::setActiveWindow(&section.window);
        [this] { QTRY_COMPARE(QApplication::focusWidget(), screen->keyArea()); }();
    }

    InventoryDifferencesScreen* differences(const QList<InventoryItem>& reviewed,
                                            FetchScreen::Body body = FetchScreen::Body::content) {
        auto args = std::make_shared<ReviewDifferencesArgs>(QStringLiteral("Diferencias de inventario"));
        args->inventoryId = QStringLiteral("i1");
        args->reviewedItems = reviewed;
        section.navigator->push(InventoryRoutes::differences, args);
        auto* shown = section.top<InventoryDifferencesScreen>();
        [shown, body] { QTRY_COMPARE(shown->body(), body); }();
        return shown;
    }

    InventorySection section;
    ReviewInventoryScreen* screen = nullptr;
};

QStringList cardTexts(const InventoryDifferencesScreen* screen) {
    QStringList texts;
    for (QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("differenceCard"))) {
        QStringList parts{card->findChild<AppBadge*>()->text()};
        for (const char* name : {"differenceName", "differenceUpc", "differenceQuantity"})
            if (auto* label = card->findChild<QLabel*>(QString::fromLatin1(name)))
                parts.append(label->text());
        for (const char* name : {"differenceDatabase", "differenceReview"})
            if (auto* column = card->findChild<QWidget*>(QString::fromLatin1(name)))
                parts.append(column->accessibleName());
        texts.append(parts.join(QStringLiteral(" | ")));
    }
    return texts;
}

} // namespace

class InventoryReviewTest final : public QObject {
    Q_OBJECT

private slots:
    void twoQuickScansCountTwoAndTheFormSetsTheCount() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=8400", FakeResponse::json(200, item("s1", "8400", 5)).after(60ms));
        Review review(fixture);
        QCOMPARE(review.screen->cardList()->confirmButton()->text(), QStringLiteral("Revisar y comparar"));
        scan(review.screen->keyArea(), QStringLiteral("8400"));
        scan(review.screen->keyArea(), QStringLiteral("8400"));
        QTRY_COMPARE(review.screen->pendingList().size(), 1);
        QCOMPARE(review.screen->pendingList().first().quantity, 2);
        QCOMPARE(review.screen->pendingList().first().id, QStringLiteral("s1"));
        QCOMPARE(fixture.backend().requestsTo("GET", kItems).size(), 1);
        scan(review.screen->keyArea(), QStringLiteral("8400"));
        QCOMPARE(review.screen->pendingList().first().quantity, 3);

        QCoro::Task<> editing = review.screen->navigateToEdit(0);
        auto* form = review.section.top<ReviewItemFormScreen>();
        QVERIFY(form);
        QTRY_VERIFY(form->itemForm());
        GenericForm* fields = form->itemForm()->form();
        QCOMPARE(fields->controllers().value(QStringLiteral("upc"))->text(), QStringLiteral("8400"));
        QCOMPARE(fields->controllers().value(QStringLiteral("quantity"))->text(), QStringLiteral("3"));
        QVERIFY(!fields->fieldWidget(QStringLiteral("upc"))->isEnabled());
        fields->controllers().value(QStringLiteral("quantity"))->setText(QStringLiteral("7"));
        form->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QCoro::waitFor(editing);
        QTRY_COMPARE(review.screen->pendingList().first().quantity, 7);
        QCOMPARE(review.screen->pendingList().size(), 1);
    }

    void aCodeTheInventoryDoesNotHoldIsCountedThroughTheForm() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=999", FakeResponse::json(404, R"({"message":"no"})"));
        fixture.backend().on("GET", kItems + "?page=1",
                             FakeResponse::json(200, page({item("s1", "1", 2)}, 1, 1, false)));
        Review review(fixture);
        scan(review.screen->keyArea(), QStringLiteral("999"));
        QTRY_VERIFY(review.section.top<ReviewItemFormScreen>());
        auto* form = review.section.top<ReviewItemFormScreen>();
        QTRY_VERIFY(form->itemForm());
        QCOMPARE(form->itemForm()->form()->controllers().value(QStringLiteral("upc"))->text(), QStringLiteral("999"));
        QCOMPARE(form->itemForm()->form()->controllers().value(QStringLiteral("quantity"))->text(),
                 QStringLiteral("1"));
        QVERIFY(form->itemForm()->form()->fieldWidget(QStringLiteral("upc"))->isEnabled());
        form->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QTRY_COMPARE(review.screen->pendingList().size(), 1);
        QCOMPARE(review.screen->pendingList().first(),
                 CountingRules::newCodeEntry(QStringLiteral("999"), QStringLiteral("i1"), 1));

        review.screen->cardList()->confirmButton()->click();
        auto* differences = review.section.top<InventoryDifferencesScreen>();
        QVERIFY(differences);
        QCOMPARE(differences->args().title, QStringLiteral("Diferencias de inventario"));
        QTRY_COMPARE(differences->body(), FetchScreen::Body::content);
        QCOMPARE(cardTexts(differences),
                 (QStringList{"Artículo nuevo | 999 | Código de barras: 999 | Cantidad: 1",
                              "Falta en el recuento | Item 1 | Código de barras: 1 | En sistema: 2"}));
    }

    void anEmptyCountSelectsNothing() {
        BackendFixture fixture;
        Review review(fixture);
        QVERIFY(!review.screen->cardList()->confirmButton()->isEnabled());
        QCoro::waitFor(review.screen->submitItems());
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("No hay artículos seleccionados")});
        QCOMPARE(review.section.navigator->topPage(), review.screen);
    }

    void everyStoredPageIsLoadedBeforeComparing() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?page=1", FakeResponse::json(200, page({item("a", "A", 5)}, 1, 4, true)));
        fixture.backend().on("GET", kItems + "?page=2", FakeResponse::json(200, page({item("b", "B", 2)}, 2, 4, true)));
        fixture.backend().on("GET", kItems + "?page=3", FakeResponse::json(200, page({item("c", "C", 1)}, 3, 4, true)));
        // A page without items ends the loading even though it names a next one.
        fixture.backend().on("GET", kItems + "?page=4", FakeResponse::json(200, page({}, 4, 5, true)));
        Review review(fixture);
        InventoryDifferencesScreen* screen = review.differences(
            {counted("a", "A", 4), counted("b", "B", 2), counted("c", "C", 0), counted("N", "N", 1)});
        QCOMPARE(fixture.backend().requestsTo("GET", kItems).size(), 4);
        QCOMPARE(cardTexts(screen),
                 (QStringList{
                     "Diferencia de cantidad | Item A | Código de barras: A | En sistema: 5 | Contado: 4",
                     "Diferencia de cantidad | Item C | Código de barras: C | En sistema: 1 | Contado: 0",
                     "Artículo nuevo | Item N | Código de barras: N | Cantidad: 1",
                 }));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("differencesIntro"))->text(),
                 QStringLiteral("Se encontraron estas diferencias entre el stock en sistema y su recuento:"));
    }

    void aFailedPageShowsTheErrorViewNeverPartOfTheStock_data() {
        QTest::addColumn<QByteArray>("failing");
        QTest::newRow("first page") << QByteArray("?page=1");
        QTest::newRow("a later page") << QByteArray("?page=3");
    }

    void aFailedPageShowsTheErrorViewNeverPartOfTheStock() {
        QFETCH(QByteArray, failing);
        BackendFixture fixture;
        fixture.backend().enqueue("GET", kItems + failing, FakeResponse::json(500, R"({"message":"caído"})"));
        fixture.backend().on("GET", kItems + "?page=1", FakeResponse::json(200, page({item("a", "A", 5)}, 1, 3, true)));
        fixture.backend().on("GET", kItems + "?page=2", FakeResponse::json(200, page({item("b", "B", 2)}, 2, 3, true)));
        fixture.backend().on("GET", kItems + "?page=3",
                             FakeResponse::json(200, page({item("c", "C", 1)}, 3, 3, false)));
        Review review(fixture);
        InventoryDifferencesScreen* screen = review.differences(
            {counted("a", "A", 5), counted("b", "B", 2), counted("c", "C", 1)}, FetchScreen::Body::error);
        QVERIFY(!screen->findChild<QLabel*>(QStringLiteral("noDifferencesTitle")));
        QVERIFY(!screen->findChild<AppButton*>(QStringLiteral("confirmDifferences")));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("fetchErrorText"))->text(),
                 QStringLiteral("Exception: No se pudieron cargar todos los artículos guardados; sin ellos no se "
                                "puede comparar el recuento."));
        QCOMPARE(fixture.messages().texts().first(), QStringLiteral("Error al obtener artículos: caído"));

        screen->findChild<AppButton*>(QStringLiteral("retryButton"))->click();
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("noDifferencesTitle"))->text(),
                 QStringLiteral("No se encontraron diferencias"));
    }

    void reviewingWaitsForTheLookupStillRunning_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("compared");
        QTest::newRow("found") << FakeResponse::json(200, item("s1", "8400", 5)).after(300ms) << true;
        QTest::newRow("unknown") << FakeResponse::json(404, R"({"message":"no"})").after(300ms) << false;
    }

    void reviewingWaitsForTheLookupStillRunning() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, compared);
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=8400", answer);
        fixture.backend().on("GET", kItems + "?page=1",
                             FakeResponse::json(200, page({item("s1", "8400", 5), item("a", "A", 1)}, 1, 1, false)));
        Review review(fixture);
        review.screen->addToList(counted("a", "A", 1));
        scan(review.screen->keyArea(), QStringLiteral("8400"));
        AppButton* confirm = review.screen->cardList()->confirmButton();
        confirm->click();
        QVERIFY(confirm->isLoading());
        QCOMPARE(review.section.navigator->topPage(), review.screen);

        QTRY_VERIFY(review.section.navigator->depth() == 3);
        QVERIFY(!confirm->isLoading());
        if (!compared) {
            // The unknown code asks for its form; the count is compared once it is in.
            QVERIFY(review.section.top<ReviewItemFormScreen>());
            return;
        }
        auto* differences = review.section.top<InventoryDifferencesScreen>();
        QVERIFY(differences);
        QTRY_COMPARE(differences->body(), FetchScreen::Body::content);
        QCOMPARE(
            cardTexts(differences),
            QStringList{"Diferencia de cantidad | Item 8400 | Código de barras: 8400 | En sistema: 5 | Contado: 1"});
    }

    void aCodeFoundNowhereWaitsWhileAnotherFormIsOpen() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?upc=999", FakeResponse::json(404, R"({"message":"no"})").after(200ms));
        Review review(fixture);
        review.screen->addToList(counted("a", "A", 1));
        scan(review.screen->keyArea(), QStringLiteral("999"));
        QCoro::Task<> editing = review.screen->navigateToEdit(0);
        QVERIFY(review.section.top<ReviewItemFormScreen>());
        QTRY_VERIFY(!review.screen->waitingScans().isLookingUp());
        QCOMPARE(review.section.navigator->depth(), 3);
        QVERIFY(!review.screen->waitingScans().isEmpty());

        review.section.navigator->maybePop();
        QCoro::waitFor(editing);
        QTRY_COMPARE(review.section.navigator->depth(), 3);
        auto* form = review.section.top<ReviewItemFormScreen>();
        QTRY_VERIFY(form->itemForm());
        QCOMPARE(form->itemForm()->form()->controllers().value(QStringLiteral("upc"))->text(), QStringLiteral("999"));
        QVERIFY(review.screen->waitingScans().isEmpty());
    }

    void confirmingSendsTheWholeCountAndReturnsHome() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?page=1",
                             FakeResponse::json(200, page({item("a", "A", 5)}, 1, 1, false)));
        fixture.backend().enqueue("POST", "/inventories/i1/review", FakeResponse::json(409, R"({"message":"caído"})"));
        fixture.backend().on("POST", "/inventories/i1/review", FakeResponse::json(200, "[]"));
        Review review(fixture);
        InventoryDifferencesScreen* screen = review.differences({counted("a", "A", 5), counted("z", "Z", 0)});
        auto* confirm = screen->findChild<AppButton*>(QStringLiteral("confirmDifferences"));
        QCOMPARE(confirm->text(), QStringLiteral("Confirmar y actualizar inventario"));

        confirm->click();
        QTRY_COMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error al actualizar inventarios: caído")});
        QTRY_VERIFY(confirm->isEnabled());
        QCOMPARE(review.section.navigator->topPage(), screen);

        confirm->click();
        QTRY_COMPARE(review.section.navigator->depth(), 1);
        QVERIFY(review.section.top<InventoryScreen>());
        QCOMPARE(fixture.messages().texts().last(), QStringLiteral("Inventario actualizado correctamente"));
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/inventories/i1/review");
        QCOMPARE(sent.size(), 2);
        // With the quantity each stored item had when compared; a new item has none.
        QCOMPARE(sent.last().body,
                 QByteArray(R"({"items":[{"upc":"A","quantity":5,"expected":5},{"upc":"Z","quantity":0}]})"));
        // The refused count was shown, and is gone from the journal; the one confirmed again is a new operation.
        QVERIFY(sent.first().header("Idempotency-Key") != sent.last().header("Idempotency-Key"));
        QCOMPARE(StateRegistry::instance().get<OperationJournal>().waitingCount(), 0);
    }

    void withoutDifferencesConfirmOnlyGoesBack() {
        BackendFixture fixture;
        fixture.backend().on("GET", kItems + "?page=1",
                             FakeResponse::json(200, page({item("a", "A", 5)}, 1, 1, false)));
        Review review(fixture);
        InventoryDifferencesScreen* screen = review.differences({counted("a", "A", 5)});
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("noDifferencesTitle"))->text(),
                 QStringLiteral("No se encontraron diferencias"));
        screen->findChild<AppButton*>(QStringLiteral("noDifferencesConfirm"))->click();
        QTRY_COMPARE(review.section.navigator->topPage(), review.screen);
        QVERIFY(fixture.backend().requestsTo("POST", "/inventories/i1/review").isEmpty());
    }
};

QTEST_MAIN(InventoryReviewTest)
#include "test_inventory_review.moc"
