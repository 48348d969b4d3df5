/*
 * Starts a real server with one user, points the client at it, and installs the in-memory store
 * and a fresh registry. start must succeed before signIn, and signInWithWorkshop runs signIn
 * first. Each step reports a failure by returning false through fail, which keeps the message for
 * failure(). The destructor undoes the installation only after start has fully succeeded.
 * storedItems and stock read back what the server holds through the inventory service.
 */
#include "app/end_to_end_fixture.h"

#include "app/workshop_seller.h"
#include "platform/platform_services.h"
#include "services/api/inventory_service.h"
#include "services/api/workshop_service.h"
#include "services/auth/auth_service.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "state/account_config_state.h"
#include "state/journal_account.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"

#include <QStandardPaths>
#include <QTest>

#include <qcorofuture.h>
#include <qcorotask.h>

EndToEndFixture::EndToEndFixture(QString email, QString password)
    : m_email(std::move(email)), m_password(std::move(password)) {}

EndToEndFixture::~EndToEndFixture() {
    // A fixture whose start failed or never ran installed nothing, so nothing is reset.
    if (!m_started)
        return;
    StateRegistry::instance().reset();
    PlatformServices::reset();
    BackendSettings::resetToDefault();
}

bool EndToEndFixture::start() {
    QStandardPaths::setTestModeEnabled(true);
    if (!m_server.start() || !m_server.createUser(m_email, m_password))
        return fail(m_server.failure());
    // setBaseUrl returns a reason only when it refuses the URL, and that reason becomes the
    // failure.
    if (const std::optional<QString> refused = BackendSettings::setBaseUrl(m_server.baseUrl()))
        return fail(*refused);
    PlatformServices::install(HostPlugins{&m_store, nullptr});
    SessionRequestContext::install();
    StateRegistry::instance().reset();
    m_started = true;
    return true;
}

bool EndToEndFixture::signIn() {
    // As the application does: the signed-in account's journal opens with the sign-in.
    StateRegistry::instance().get<JournalAccount>();
    // The awaited result is discarded, so the token in the store is the only evidence that the
    // sign-in worked.
    QCoro::waitFor(AuthService::instance().signInWithEmail(m_email, m_password));
    if (!m_store.value(QStringLiteral("access_token")))
        return fail(QStringLiteral("signing in as %1 stored no token").arg(m_email));
    const OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
    // The journal opens after the sign-in returns, so this polls for up to five seconds.
    if (!QTest::qWaitFor([&journal] { return journal.isOpen(); }, 5000))
        return fail(QStringLiteral("the journal of %1 did not open").arg(m_email));
    return true;
}

bool EndToEndFixture::signInWithWorkshop(const QString& name, const QString& currency, double vat) {
    if (!signIn())
        return false;
    m_workshop = QCoro::waitFor(WorkshopService::instance().createWorkshop(name, currency, vat));
    if (!m_workshop)
        return fail(QStringLiteral("the workshop %1 was not created").arg(name));
    if (!giveSeller(m_workshop->id))
        return fail(QStringLiteral("the workshop %1 was not given its seller").arg(name));
    AccountConfigState& config = StateRegistry::instance().get<AccountConfigState>();
    // Wrapping the QFuture in a coroutine lets QCoro::waitFor block until the configuration is
    // ready, before the selection is changed.
    QCoro::waitFor([](QFuture<void> ready) -> QCoro::Task<> { co_await ready; }(config.ready()));
    QCoro::waitFor(config.updateSelectedWorkshop(m_workshop->id, m_workshop->name, m_workshop->currency));
    // Reads the selection back, because the update itself reports nothing here.
    if (config.selectedWorkshopId() != m_workshop->id)
        return fail(QStringLiteral("the workshop %1 was not selected").arg(name));
    return true;
}

bool EndToEndFixture::giveSeller(const QString& workshopId) {
    // Without a stored token, an empty string is passed as the token.
    return WorkshopSeller::give(m_server.baseUrl(), m_store.value(QStringLiteral("access_token")).value_or(QString()),
                                workshopId);
}

QHash<QString, InventoryItem> EndToEndFixture::storedItems(const QString& inventoryId) {
    QHash<QString, InventoryItem> items;
    // Only page 1 is read, so items beyond it are left out. A failed request yields an empty hash,
    // and a repeated code keeps the later item.
    const auto page = QCoro::waitFor(InventoryService::instance().getItemsByInventory(inventoryId, 1));
    if (page)
        for (const InventoryItem& item : page->data)
            items.insert(item.upc, item);
    return items;
}

QString EndToEndFixture::stock(const QString& inventoryId) {
    QStringList entries;
    for (const auto& [upc, item] : storedItems(inventoryId).asKeyValueRange())
        entries.append(upc + u'=' + QString::number(item.quantity));
    // Sorting the whole "code=quantity" strings makes the result independent of hash order: for
    // example, B=10 and A=2 give "A=2 B=10".
    entries.sort();
    return entries.join(u' ');
}

bool EndToEndFixture::fail(const QString& failure) {
    // A later failure replaces the earlier message.
    m_failure = failure;
    return false;
}
