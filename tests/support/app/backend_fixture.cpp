#include "app/backend_fixture.h"

#include "app/test_jwt.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "session/token_manager.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"

#include <QStandardPaths>
#include <QTest>

BackendFixture::BackendFixture() {
    QStandardPaths::setTestModeEnabled(true);
    BackendSettings::setBaseUrl(m_backend.baseUrl());
    PlatformServices::install(HostPlugins{&m_store, nullptr});
    SessionRequestContext::install();
    StateRegistry::instance().reset();
    journal().setRetryDelays(std::chrono::milliseconds(20), std::chrono::milliseconds(200));
    journal().open(journalPath());
}

OperationJournal& BackendFixture::journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

BackendFixture::~BackendFixture() {
    // An asynchronous store answers on a timer of its own: reads a test left running would otherwise resume after
    // the store and the states they return to are gone, in the middle of the next test.
    [[maybe_unused]] const bool settled = QTest::qWaitFor([this] { return m_store.pending() == 0; }, 5000);
    StateRegistry::instance().reset();
    TokenManager::setClock({});
    RequestContext::install(nullptr);
    PlatformServices::reset();
    BackendSettings::resetToDefault();
}

void BackendFixture::storeSession(const QString& refreshToken, const QString& userId) {
    m_accessToken = TestJwt::expiringIn(3600);
    m_store.set(QStringLiteral("access_token"), m_accessToken);
    m_store.set(QStringLiteral("refresh_token"), refreshToken);
    m_store.set(QStringLiteral("user_id"), userId);
}
