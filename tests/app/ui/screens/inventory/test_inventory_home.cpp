// The inventory home and the creation of an inventory against the fake backend: which inventory is current and
// remembered, the action cards and where they lead, the empty state, and what creating sends, refuses and reloads.

#include "inventory_section.h"
#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/selectors/item_selector.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/generic/action_card.h"
#include "ui/screens/generic/action_card_list.h"
#include "ui/screens/inventory/add_inventory_items_screen.h"
#include "ui/screens/inventory/code_issues_notice.h"
#include "ui/screens/inventory/create_inventory_screen.h"
#include "ui/screens/inventory/inventory_screen.h"
#include "ui/screens/inventory/manage_inventory_items_screen.h"
#include "ui/screens/inventory/review_inventory_screen.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QByteArray kTwo = R"([{"id":"i1","name":"Principal","workshop_id":"w1","workshop_name":null},)"
                        R"({"id":"i2","name":"Almacén","workshop_id":"w1","workshop_name":"Taller Norte"}])";

QByteArray item(const char* id, const char* upc, const char* name) {
    return QStringLiteral(R"({"id":"%1","inventory_id":"i1","upc":"%2","name":"%3","quantity":1,)"
                          R"("price_buy":1,"price_sell":2})")
        .arg(QLatin1String(id), QLatin1String(upc), QString::fromUtf8(name))
        .toUtf8();
}

InventoryScreen* home(const InventorySection& section) {
    auto* screen = section.top<InventoryScreen>();
    [screen] { QTRY_COMPARE(screen->body(), FetchScreen::Body::content); }();
    return screen;
}

// The cards shown now; a list replaced by another choice is hidden until it is deleted.
ActionCardList* shownCards(const InventoryScreen* screen) {
    for (ActionCardList* list : screen->findChildren<ActionCardList*>(QStringLiteral("inventoryActions")))
        if (!list->isHidden())
            return list;
    return nullptr;
}

QStringList cardLabels(const InventoryScreen* screen) {
    QStringList labels;
    if (ActionCardList* list = shownCards(screen))
        for (const ActionCard* card : list->cards())
            labels.append(card->action().label);
    return labels;
}

void tapCard(const InventoryScreen* screen, int index) {
    shownCards(screen)->cards().at(index)->action().onTap();
}

} // namespace

Q_DECLARE_METATYPE(FakeResponse)

class InventoryHomeTest final : public QObject {
    Q_OBJECT

private slots:
    void currentInventoryIsTheRememberedOneOrTheFirst_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("stored");
        QTest::newRow("remembered and listed") << QStringLiteral("i2") << QStringLiteral("Almacén") << false;
        QTest::newRow("remembered, gone") << QStringLiteral("i9") << QStringLiteral("Principal") << true;
    }

    void currentInventoryIsTheRememberedOneOrTheFirst() {
        QFETCH(QString, remembered);
        QFETCH(QString, current);
        QFETCH(bool, stored);
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kTwo));
        InventorySection section(fixture, {.rememberedInventory = remembered});
        InventoryScreen* screen = home(section);

        const QList<FakeRequest> asked = fixture.backend().requestsTo("GET", "/inventories");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, QByteArray("workshop_id=w1"));
        auto* selector = screen->findChild<ItemSelector<Inventory>*>(QStringLiteral("inventorySelector"));
        QCOMPARE(selector->dropdown()->currentText(), current);
        QCOMPARE(screen->currentInventory()->name, current);
        QCOMPARE(cardLabels(screen), (QStringList{"Añadir artículos", "Gestionar artículos", "Revisar inventario"}));
        QTRY_COMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w1")),
                     stored ? QStringLiteral("i1") : remembered);
        QCOMPARE(fixture.store().log().contains(QStringLiteral("write selected_inventory_id_w1")), stored);
    }

    void choosingAnInventoryIsRememberedForTheNextVisit() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kTwo));
        InventorySection section(fixture, {});
        InventoryScreen* screen = home(section);
        auto* selector = screen->findChild<ItemSelector<Inventory>*>(QStringLiteral("inventorySelector"));
        QTRY_COMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w1")), QStringLiteral("i1"));

        selector->dropdown()->setCurrentIndex(1);
        emit selector->dropdown()->activated(1);
        QTRY_COMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w1")), QStringLiteral("i2"));
        QCOMPARE(screen->currentInventory()->id, QStringLiteral("i2"));
        // The drop-down stays where it was; the cards now act on the chosen inventory.
        QCOMPARE(screen->findChild<ItemSelector<Inventory>*>(QStringLiteral("inventorySelector")), selector);
        tapCard(screen, 1);
        auto* manage = section.top<ManageInventoryItemsScreen>();
        QVERIFY(manage);
        QCOMPARE(manage->args().title, QStringLiteral("Almacén"));
        QCOMPARE(manage->args().id, QStringLiteral("i2"));

        // The section opened again starts on the remembered inventory.
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        auto* again = AppRoutes::buildPage(1, navigation.navigatorKey(1));
        section.window.layout()->addWidget(again);
        delete section.navigator;
        section.navigator = again;
        QCOMPARE(home(section)->currentInventory()->id, QStringLiteral("i2"));
    }

    void actionCardsOpenTheirScreensWithTheInventory() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kTwo));
        InventorySection section(fixture, {});
        InventoryScreen* screen = home(section);

        tapCard(screen, 0);
        auto* adding = section.top<AddInventoryItemsScreen>();
        QVERIFY(adding);
        // Titled by what it does: the count looks just like it.
        QCOMPARE(adding->args().title, QStringLiteral("Entrada de artículos: Principal"));
        QCOMPARE(adding->args().id, QStringLiteral("i1"));
        QCOMPARE(adding->args().workshopId, QStringLiteral("w1"));
        section.navigator->popToFirst();

        tapCard(screen, 2);
        auto* counting = section.top<ReviewInventoryScreen>();
        QVERIFY(counting);
        QCOMPARE(counting->args().title, QStringLiteral("Recuento: Principal"));
        QCOMPARE(counting->args().id, QStringLiteral("i1"));
        QCOMPARE(counting->args().workshopId, std::nullopt);
    }

    void aWorkshopWithoutInventoriesLeadsToCreatingTheFirst() {
        BackendFixture fixture;
        const QByteArray created = R"({"id":"i7","name":"Nuevo","workshop_id":"w1"})";
        fixture.backend().enqueue("GET", "/inventories", FakeResponse::json(200, "[]"));
        fixture.backend().enqueue("GET", "/inventories", FakeResponse::json(200, "[" + created + "]"));
        fixture.backend().on("POST", "/inventories", FakeResponse::json(201, created));
        InventorySection section(fixture, {});
        InventoryScreen* screen = home(section);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("noInventoriesTitle"))->text(),
                 QStringLiteral("Sin inventarios"));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("noInventoriesText"))->text(),
                 QStringLiteral("Cree su primer inventario para comenzar."));
        QVERIFY(cardLabels(screen).isEmpty());

        screen->findChild<AppButton*>(QStringLiteral("createFirstInventory"))->click();
        auto* creation = section.top<CreateInventoryScreen>();
        QVERIFY(creation);
        creation->form()->controllers().value(QStringLiteral("name"))->setText(QStringLiteral("  Nuevo "));
        creation->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();

        QTRY_COMPARE(section.navigator->topPage(), screen);
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QCOMPARE(fixture.backend().requestsTo("POST", "/inventories").first().body,
                 QByteArray(R"({"name":"Nuevo","workshop_id":"w1"})"));
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Inventario creado")});
        QTRY_COMPARE(screen->currentInventory()->id, QStringLiteral("i7"));
        QCOMPARE(cardLabels(screen).size(), 3);
        QTRY_COMPARE(fixture.store().value(QStringLiteral("selected_inventory_id_w1")), QStringLiteral("i7"));
    }

    void creationRefusals() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kTwo));
        InventorySection section(fixture, {});
        home(section)->findChild<AppButton*>(QStringLiteral("createInventoryButton"))->click();
        auto* creation = section.top<CreateInventoryScreen>();
        QVERIFY(creation);

        creation->form()->controllers().value(QStringLiteral("name"))->setText(QStringLiteral("   "));
        creation->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QCOMPARE(creation->form()->fieldWidget(QStringLiteral("name"))->errorText(),
                 QStringLiteral("Introduzca nombre"));
        QVERIFY(fixture.backend().requestsTo("POST", "/inventories").isEmpty());

        fixture.backend().on("POST", "/inventories", FakeResponse::json(409, R"({"message":"Ya existe"})"));
        creation->form()->controllers().value(QStringLiteral("name"))->setText(QStringLiteral("Principal"));
        creation->findChild<AppButton*>(QStringLiteral("genericFormSubmit"))->click();
        QTRY_COMPARE(fixture.messages().texts(), (QStringList{QStringLiteral("Error al crear inventarios: Ya existe"),
                                                              QStringLiteral("Error de validación: Exception")}));
        QCOMPARE(section.top<CreateInventoryScreen>(), creation);
        QCOMPARE(creation->form()->controllers().value(QStringLiteral("name"))->text(), QStringLiteral("Principal"));
    }

    void withoutAWorkshopNothingIsAskedAndTheCardsHaveNoInventory() {
        BackendFixture fixture;
        InventorySection section(fixture, {.workshopId = std::nullopt});
        InventoryScreen* screen = home(section);
        QVERIFY(fixture.backend().requestsTo("GET", "/inventories").isEmpty());
        QCOMPARE(cardLabels(screen).size(), 3);
        QVERIFY(!screen->findChild<ItemSelector<Inventory>*>(QStringLiteral("inventorySelector")));
        tapCard(screen, 1);
        auto* manage = section.top<ManageInventoryItemsScreen>();
        QCOMPARE(manage->args().id, QString());
        // Its load ends here, not in the next test.
        QTRY_VERIFY(manage->body() != FetchScreen::Body::loader);
    }

    void itemsWhoseCodesTheShopMustSortOutAreListed_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QStringList>("lines");
        const QByteArray issues = "[{\"item\":" + item("s2", "0036000291452", "Bujía NGK") +
                                  R"(,"problem":"same_code","same_code_as":)" + item("s1", "036000291452", "Bujía") +
                                  "},{\"item\":" + item("s3", "8412345678901", "Tuerca") +
                                  R"(,"problem":"check_digit","same_code_as":null}])";
        QTest::newRow("two items of one code, a wrong check digit")
            << FakeResponse::json(200, issues)
            << QStringList{QStringLiteral("«Bujía NGK» (0036000291452) tiene el mismo código de barras que «Bujía» "
                                          "(036000291452); al leerlo se encuentra «Bujía»."),
                           QStringLiteral("«Tuerca»: el dígito de control del código 8412345678901 no coincide; no se "
                                          "encuentra al leerlo.")};
        QTest::newRow("none") << FakeResponse::json(200, "[]") << QStringList();
        QTest::newRow("not answered: no notice, nothing said")
            << FakeResponse::json(500, R"({"message":"caído"})") << QStringList();
    }

    void itemsWhoseCodesTheShopMustSortOutAreListed() {
        QFETCH(FakeResponse, answer);
        QFETCH(QStringList, lines);
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(200, kTwo));
        fixture.backend().on("GET", "/workshops/w1/code-issues", answer);
        InventorySection section(fixture, {});
        InventoryScreen* screen = home(section);
        auto* notice = screen->findChild<CodeIssuesNotice*>(QStringLiteral("codeIssuesNotice"));
        QVERIFY(notice);
        QCOMPARE(notice->lines(), lines);
        QCOMPARE(notice->isVisibleTo(screen), !lines.isEmpty());
        QCOMPARE(fixture.messages().texts(), QStringList());
        QCOMPARE(cardLabels(screen).size(), 3);
    }

    void aFailedListSaysWhyAndOffersCreation() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/inventories", FakeResponse::json(500, R"({"message":"caído"})"));
        InventorySection section(fixture, {});
        InventoryScreen* screen = home(section);
        QVERIFY(screen->findChild<AppButton*>(QStringLiteral("createFirstInventory")));
        QCOMPARE(fixture.messages().texts(), QStringList{QStringLiteral("Error al obtener inventarios: caído")});
    }
};

QTEST_MAIN(InventoryHomeTest)
#include "test_inventory_home.moc"
