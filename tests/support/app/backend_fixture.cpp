#include "app/backend_fixture.h"

#include "app/test_jwt.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"
#include "services/clients/backend_settings.h"
#include "services/journal/operation_journal.h"
#include "session/token_manager.h"
#include "state/session_request_context.h"
#include "state/state_registry.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace {

// The journals a signed-in application opens in the test data folder: a file left by an earlier test would send its
// entries to this one's backend.
void removeTillFiles() {
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/till"))
        .removeRecursively();
}

} // namespace

BackendFixture::BackendFixture() {
    QStandardPaths::setTestModeEnabled(true);
    BackendSettings::setBaseUrl(m_backend.baseUrl());
    PlatformServices::install(HostPlugins{&m_store, nullptr});
    SessionRequestContext::install();
    StateRegistry::instance().reset();
    removeTillFiles();
}

BackendFixture::~BackendFixture() {
    // An asynchronous store answers on a timer of its own: reads a test left running would otherwise resume after
    // the store and the states they return to are gone, in the middle of the next test.
    [[maybe_unused]] const bool settled = QTest::qWaitFor([this] { return m_store.pending() == 0; }, 5000);
    StateRegistry::instance().reset();
    removeTillFiles();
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

void BackendFixture::openJournal(std::chrono::milliseconds retryWait) {
    OperationJournal& journal = StateRegistry::instance().get<OperationJournal>();
    journal.setRetryDelays(retryWait, retryWait * 2);
    QVERIFY(journal.open(journalPath()));
}

QString BackendFixture::journalPath() const {
    return m_journalFolder.filePath(QStringLiteral("journal.sqlite"));
}
