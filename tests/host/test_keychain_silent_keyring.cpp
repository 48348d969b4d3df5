// The keyring-backed secure store when the keyring's name on the session bus is held by something that never answers
// (a keyring daemon stuck behind an unlock prompt, a wedged service): every operation gives up within its answer
// limit as "no keyring", and the application's store goes on in memory after telling the user once.

#include "app/private_session_bus.h"
#include "app/store_failure.h"
#include "keychain_secure_store.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStandardPaths>
#include <QTest>

#include <qcorotask.h>

namespace {

constexpr std::chrono::milliseconds kAnswerLimit{300};

// Takes every call and answers none.
class SilentService final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

QCoro::Task<std::optional<SecureStoreError::Kind>> failureOf(QCoro::Task<> operation) {
    try {
        co_await operation;
    } catch (const SecureStoreError& error) {
        co_return error.unavailable() ? SecureStoreError::Kind::Unavailable : SecureStoreError::Kind::Failed;
    }
    co_return std::nullopt;
}

QCoro::Task<> readOnly(KeychainSecureStore& store, QString key) {
    co_await store.read(key);
}

} // namespace

class TestKeychainSilentKeyring final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifndef Q_OS_LINUX
        QSKIP("the Secret Service is a Linux keyring");
#endif
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv("DISPLAY");
        qunsetenv("XDG_CURRENT_DESKTOP");
        if (!m_bus.start())
            QSKIP(qPrintable(m_bus.failure()));
        m_holder = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("silent keyring"));
        QVERIFY(m_holder.registerVirtualObject(QStringLiteral("/"), &m_silent, QDBusConnection::SubPath));
        QVERIFY(m_holder.registerService(QStringLiteral("org.freedesktop.secrets")));
    }

    void cleanupTestCase() {
        PlatformServices::reset();
    }

    void everyOperationGivesUpAsNoKeyring() {
        KeychainSecureStore store(kAnswerLimit);
        const QString key = QStringLiteral("access_token");
        using Kind = SecureStoreError::Kind;
        QCOMPARE(QCoro::waitFor(failureOf(readOnly(store, key))), Kind::Unavailable);
        QCOMPARE(QCoro::waitFor(failureOf(store.write(key, QStringLiteral("token")))), Kind::Unavailable);
        QCOMPARE(QCoro::waitFor(failureOf(store.remove(key))), Kind::Unavailable);
    }

    void theSessionGoesOnInMemoryAfterOneNotice() {
        KeychainSecureStore keyring(kAnswerLimit);
        PlatformServices::install(HostPlugins{&keyring, nullptr});
        int notices = 0;
        PlatformServices::setUnavailableNotice([&notices] { ++notices; });
        SecureStore& store = PlatformServices::secureStore();

        QVERIFY(
            !QCoro::waitFor(failsWithStoreError(store.write(QStringLiteral("access_token"), QStringLiteral("t1")))));
        QVERIFY(
            !QCoro::waitFor(failsWithStoreError(store.write(QStringLiteral("refresh_token"), QStringLiteral("r1")))));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("access_token"))), QStringLiteral("t1"));
        QCOMPARE(notices, 1);
        PlatformServices::reset();
    }

private:
    PrivateSessionBus m_bus;
    SilentService m_silent;
    QDBusConnection m_holder{QString()};
};

QTEST_GUILESS_MAIN(TestKeychainSilentKeyring)
#include "test_keychain_silent_keyring.moc"
