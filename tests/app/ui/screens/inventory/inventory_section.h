#pragma once
// The Inventory section in a window for screen tests: a signed-in session, the selected workshop (and the
// inventory remembered for it) in the store, AccountConfigState loaded, and the section's navigator shown.

#include "app/backend_fixture.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QVBoxLayout>
#include <QtTest>

#include <optional>

struct InventorySection {
    struct Options {
        std::optional<QString> workshopId = QStringLiteral("w1");
        QString currency = QStringLiteral("EUR");
        std::optional<QString> rememberedInventory;
        // The workshop's inventories as the backend lists them, when the test does not script them itself.
        std::optional<QByteArray> inventories;
        int width = 800;
    };

    InventorySection(BackendFixture& fixture, const Options& options) {
        fixture.storeSession();
        fixture.openJournal();
        if (options.workshopId) {
            fixture.store().set(QStringLiteral("selected_workshop_id"), *options.workshopId);
            fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
            fixture.store().set(QStringLiteral("selected_currency"), options.currency);
            if (options.rememberedInventory)
                fixture.store().set(QStringLiteral("selected_inventory_id_") + *options.workshopId,
                                    *options.rememberedInventory);
        } else {
            fixture.backend().enqueue("GET", "/workshops", FakeResponse::json(200, "[]"));
        }
        if (options.inventories)
            fixture.backend().on("GET", "/inventories", FakeResponse::json(200, *options.inventories));
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        fixture.backend().clearRequests();
        fixture.store().clearLog();
        NavigationState& navigation = StateRegistry::instance().get<NavigationState>();
        navigation.selectDestination(1);
        navigator = AppRoutes::buildPage(1, navigation.navigatorKey(1));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(options.width, 700);
        window.show();
        // The home's first load ends here: a request still running when a short test ends would outlive its backend.
        auto* home = qobject_cast<FetchScreen*>(navigator->topPage());
        [home] { QTRY_COMPARE(home->body(), FetchScreen::Body::content); }();
    }

    template <typename Screen> Screen* top() const { return qobject_cast<Screen*>(navigator->topPage()); }

    QWidget window;
    SectionNavigator* navigator;
};
