// A machine without keyring: secrets stay in memory, preferences go to a settings file, the user is told once.

#include "app/fake_secure_store.h"
#include "platform/app_entry.h"
#include "platform/pdf_platform.h"
#include "platform/platform_services.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <qcorotask.h>

namespace {

// Checks how the platform services behave when every read, write and remove on the host keyring
// fails with Unavailable. Values written then can still be read in the same run. The locale,
// workshop and inventory values also land in an ini file under the app config location, and
// session values do not. The unavailable notice is given once. The helpers block on the store's
// coroutines with QCoro::waitFor so each test runs as a straight sequence. init deletes the ini
// file and resets PlatformServices before each test, and cleanup resets again so one test's
// installed store does not carry into the next.
QString preferencesFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

void write(const QString& key, const QString& value) {
    QCoro::waitFor(PlatformServices::secureStore().write(key, value));
}

std::optional<QString> read(const QString& key) {
    return QCoro::waitFor(PlatformServices::secureStore().read(key));
}

// QCoro::waitFor never returns from a task that throws, so the failure is caught inside.
QCoro::Task<bool> writeFails(QString key) {
    bool failed = false;
    try {
        co_await PlatformServices::secureStore().write(key, QStringLiteral("v"));
    } catch (const SecureStoreError&) {
        failed = true;
    }
    co_return failed;
}

// Arms the fake to fail read, write and remove with the Unavailable kind and no key given. It
// returns the address so it can go straight into HostPlugins, which means the caller's store must
// stay alive while it is installed.
FakeSecureStore* keyringMissing(FakeSecureStore& store) {
    for (auto operation :
         {FakeSecureStore::Operation::read, FakeSecureStore::Operation::write, FakeSecureStore::Operation::remove})
        store.fail(operation, {}, SecureStoreError::Kind::Unavailable);
    return &store;
}

} // namespace

class SecureStoreFallbackTest final : public QObject {
    Q_OBJECT

private slots:
    // Test mode points writableLocation at a test-only directory, so preferencesFile never names
    // the user's real config.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        // Removes a leftover file so the content and existence checks see only this test's writes.
        QFile::remove(preferencesFile());
        PlatformServices::reset();
    }

    void cleanup() { PlatformServices::reset(); }

    void missingKeyringKeepsSecretsInMemoryAndPreferencesOnDisk() {
        int notices = 0;
        PlatformServices::setUnavailableNotice([&notices] { ++notices; });
        FakeSecureStore keyring;
        PlatformServices::install(HostPlugins{keyringMissing(keyring), nullptr});

        write(QStringLiteral("access_token"), QStringLiteral("secret-access"));
        write(QStringLiteral("refresh_token"), QStringLiteral("secret-refresh"));
        write(QStringLiteral("user_id"), QStringLiteral("secret-user"));
        write(QStringLiteral("app_locale"), QStringLiteral("en_US"));
        write(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        write(QStringLiteral("selected_inventory_id_w1"), QStringLiteral("i1"));

        // Six writes each meet the Unavailable failure, yet the notice runs once.
        QCOMPARE(notices, 1);
        QCOMPARE(read(QStringLiteral("access_token")), QStringLiteral("secret-access"));
        QCOMPARE(read(QStringLiteral("selected_inventory_id_w1")), QStringLiteral("i1"));
        QFile file(preferencesFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        // The file is searched for both the secret values and the key names, so neither may reach
        // the disk; the second argument prints the file content when the check fails.
        QVERIFY(onDisk.contains("en_US") && onDisk.contains("w1") && onDisk.contains("i1"));
        QVERIFY2(!onDisk.contains("secret") && !onDisk.contains("token") && !onDisk.contains("user_id"),
                 onDisk.constData());

        // The next run on the same machine: the language is still there, the session is not.
        FakeSecureStore nextRun;
        // A fresh failing store with the ini file left in place acts as a restart: file-backed
        // values survive and in-memory ones are gone.
        PlatformServices::install(HostPlugins{keyringMissing(nextRun), nullptr});
        QCOMPARE(read(QStringLiteral("app_locale")), QStringLiteral("en_US"));
        QCOMPARE(read(QStringLiteral("access_token")), std::nullopt);
        // Installing again without a reset does not repeat the notice.
        QCOMPARE(notices, 1);
    }

    void otherKeyringFailuresReachTheCaller() {
        int notices = 0;
        PlatformServices::setUnavailableNotice([&notices] { ++notices; });
        FakeSecureStore keyring;
        // Only writes of app_locale fail, and no Unavailable kind is passed, so this is not the
        // missing-keyring case.
        keyring.fail(FakeSecureStore::Operation::write, QStringLiteral("app_locale"));
        PlatformServices::install(HostPlugins{&keyring, nullptr});

        QVERIFY(QCoro::waitFor(writeFails(QStringLiteral("app_locale"))));
        write(QStringLiteral("access_token"), QStringLiteral("a"));

        // Other keys still go to the keyring itself; with no notice and no ini file, the fallback
        // is clearly kept for Unavailable failures alone.
        QCOMPARE(keyring.value(QStringLiteral("access_token")), QStringLiteral("a"));
        QCOMPARE(notices, 0);
        QVERIFY(!QFile::exists(preferencesFile()));
    }

    void noticeInstalledLateIsGivenAtOnce() {
        FakeSecureStore keyring;
        PlatformServices::install(HostPlugins{keyringMissing(keyring), nullptr});
        // The Unavailable failure happens before any notice is set.
        read(QStringLiteral("app_locale"));

        int notices = 0;
        PlatformServices::setUnavailableNotice([&notices] { ++notices; });
        read(QStringLiteral("user_id"));

        // The notice set afterwards counts once in total: the later read adds no second one.
        QCOMPARE(notices, 1);
    }

    void withoutHostPluginsEverythingStaysInMemory() {
        // An empty HostPlugins has neither store nor PDF backend, so values live only in memory
        // and printing and sharing report unavailable.
        PlatformServices::install(HostPlugins{});

        write(QStringLiteral("app_locale"), QStringLiteral("en_US"));

        QCOMPARE(read(QStringLiteral("app_locale")), QStringLiteral("en_US"));
        QVERIFY(!QFile::exists(preferencesFile()));
        QVERIFY(!PlatformServices::pdfPlatform().canPrint());
        QVERIFY(!PlatformServices::pdfPlatform().canShare());
    }
};

QTEST_GUILESS_MAIN(SecureStoreFallbackTest)
#include "test_secure_store_fallback.moc"
