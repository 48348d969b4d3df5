// The keyring-backed secure store when no keyring answers, and how backend failures are told apart.

#include "keychain_secure_store.h"

#include <QTest>

#include <qcorotask.h>

using Kind = SecureStoreError::Kind;
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(QKeychain::Error)

namespace {

// The kind of the SecureStoreError the operation ends with, or none when it succeeds. Caught inside a coroutine:
// QCoro::waitFor never returns when the task it waits for throws.
template <typename T> QCoro::Task<std::optional<Kind>> failureOf(QCoro::Task<T> operation) {
    try {
        co_await operation;
    } catch (const SecureStoreError& error) {
        co_return error.unavailable() ? Kind::Unavailable : Kind::Failed;
    }
    co_return std::nullopt;
}

} // namespace

class TestKeychainSecureStore final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifndef Q_OS_LINUX
        QSKIP("needs a Secret Service client that can be pointed at a missing session bus");
#endif
        // A session bus that is not there: whatever keyring the machine has, none of it can answer.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tallyvane-test-bus");
        qunsetenv("DISPLAY");
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("QTKEYCHAIN_BACKEND");
    }

    void reportsAMissingKeyringAsUnavailable() {
        KeychainSecureStore store;
        const QString key = QStringLiteral("access_token");
        QCOMPARE(QCoro::waitFor(failureOf(store.read(key))), Kind::Unavailable);
        QCOMPARE(QCoro::waitFor(failureOf(store.write(key, QStringLiteral("token")))), Kind::Unavailable);
        QCOMPARE(QCoro::waitFor(failureOf(store.remove(key))), Kind::Unavailable);
    }

    void tellsAMissingKeyringFromAFailedOperation_data() {
        QTest::addColumn<QKeychain::Error>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("no session bus, no X11")
            << QKeychain::OtherError << QStringLiteral("Cannot autolaunch D-Bus without X11 $DISPLAY")
            << Kind::Unavailable;
        QTest::newRow("bus address leads nowhere")
            << QKeychain::OtherError << QStringLiteral("Could not connect: No such file or directory")
            << Kind::Unavailable;
        QTest::newRow("no secret service on the bus")
            << QKeychain::OtherError
            << QStringLiteral("GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
                              "org.freedesktop.secrets was not provided by any .service files")
            << Kind::Unavailable;
        QTest::newRow("no dbus-launch") << QKeychain::OtherError
                                        << QStringLiteral("Failed to execute child process “dbus-launch” (No such "
                                                          "file or directory)")
                                        << Kind::Unavailable;
        QTest::newRow("KWallet not running")
            << QKeychain::NoBackendAvailable << QStringLiteral("No keychain service available") << Kind::Unavailable;
        QTest::newRow("collection locked")
            << QKeychain::AccessDenied << QStringLiteral("Cannot unlock collection") << Kind::Failed;
        QTest::newRow("user refused") << QKeychain::AccessDeniedByUser << QStringLiteral("D-Bus prompt dismissed")
                                      << Kind::Failed;
        QTest::newRow("no keyring client library")
            << QKeychain::OtherError << QStringLiteral("Unknown error") << Kind::Unavailable;
        QTest::newRow("other failure") << QKeychain::OtherError << QStringLiteral("Could not store the password")
                                       << Kind::Failed;
    }

    void tellsAMissingKeyringFromAFailedOperation() {
        QFETCH(QKeychain::Error, error);
        QFETCH(QString, message);
        QFETCH(Kind, kind);
        QCOMPARE(KeychainSecureStore::errorKind(error, message), kind);
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecureStore)
#include "test_keychain_secure_store.moc"
