#pragma once
// The start of every end-to-end test: the real tallyvane-server on a temporary SQLite database with one user, the
// client's base URL pointed at it, an in-memory secure store installed as the platform's and a fresh state
// registry; then, as a test needs, the user signed in through the services and a new workshop selected. Undone
// when it goes.
//
//     EndToEndFixture e2e;                                     // a member of the test object
//     QVERIFY2(e2e.start(), qPrintable(e2e.failure()));        // initTestCase
//     QVERIFY2(e2e.signInWithWorkshop(QStringLiteral("Taller Norte")), qPrintable(e2e.failure()));

#include "app/fake_secure_store.h"
#include "app/server_process.h"
#include "models/dto/inventory_item.h"
#include "models/dto/workshop.h"

#include <QHash>

#include <QString>

#include <optional>

class EndToEndFixture final {
public:
    static inline const QString defaultEmail = QStringLiteral("ana@example.com");
    static inline const QString defaultPassword = QStringLiteral("correct horse 7");

    explicit EndToEndFixture(QString email = defaultEmail, QString password = defaultPassword);
    ~EndToEndFixture();
    EndToEndFixture(const EndToEndFixture&) = delete;
    EndToEndFixture& operator=(const EndToEndFixture&) = delete;

    // The server started with the user created, the base URL, the store and a fresh registry in place.
    bool start();
    // Signed in through the services: the tokens are in the store and the account's journal is open.
    bool signIn();
    // Signed in, a new workshop created through the services, given its seller (WorkshopSeller) and selected (stored
    // and in AccountConfigState).
    bool signInWithWorkshop(const QString& name, const QString& currency = QStringLiteral("EUR"), double vat = 21);

    // Gives a workshop the signed-in user made the seller identity it needs to invoice.
    bool giveSeller(const QString& workshopId);

    // The items stored in the first page of an inventory, by code, as the server answers them.
    static QHash<QString, InventoryItem> storedItems(const QString& inventoryId);
    // "code=quantity" of every stored item of the inventory, in code order.
    static QString stock(const QString& inventoryId);

    const QString& email() const { return m_email; }
    const QString& password() const { return m_password; }
    const std::optional<Workshop>& workshop() const { return m_workshop; }
    ServerProcess& server() { return m_server; }
    FakeSecureStore& store() { return m_store; }
    QString failure() const { return m_failure; }

private:
    bool fail(const QString& failure);

    QString m_email;
    QString m_password;
    ServerProcess m_server;
    FakeSecureStore m_store;
    std::optional<Workshop> m_workshop;
    QString m_failure;
    bool m_started = false;
};
