// Which backend base URLs are accepted: https anywhere, http only for a server on this computer, always under
// /api/v1.

#include "services/clients/backend_settings.h"

#include <QtTest>

// Checks BackendSettings::validate against a table of URLs, then checks that setBaseUrl keeps the
// stored URL when it refuses a new one.
class BackendSettingsTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a URL with a word its refusal must contain. The accepted rows cover https
    // with and without port or prefix, and http to loopback hosts only.
    void validation_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("refusal"); // a word the refusal contains; empty when accepted

        QTest::newRow("https") << QStringLiteral("https://pos.example.com/api/v1") << QString();
        QTest::newRow("https with port and prefix")
            << QStringLiteral("https://example.com:8443/shop/api/v1") << QString();
        QTest::newRow("http to 127.0.0.1") << QStringLiteral("http://127.0.0.1:8787/api/v1") << QString();
        QTest::newRow("http to 127.8.9.10") << QStringLiteral("http://127.8.9.10/api/v1") << QString();
        // The IPv6 loopback is written in brackets because it carries a port.
        QTest::newRow("http to ::1") << QStringLiteral("http://[::1]:8787/api/v1") << QString();
        // Mixed case must still be accepted, so the host name is compared without regard to case.
        QTest::newRow("http to localhost") << QStringLiteral("http://LocalHost:8787/api/v1") << QString();
        QTest::newRow("http to another host")
            << QStringLiteral("http://pos.example.com/api/v1") << QStringLiteral("http");
        QTest::newRow("http to a LAN address") << QStringLiteral("http://192.168.1.5/api/v1") << QStringLiteral("http");
        // The host must be localhost itself; a longer name that merely starts with it is refused
        // like any other http host.
        QTest::newRow("http to a look-alike host")
            << QStringLiteral("http://localhost.example.com/api/v1") << QStringLiteral("http");
        // A scheme other than http or https is refused with a message that names https.
        QTest::newRow("ftp") << QStringLiteral("ftp://pos.example.com/api/v1") << QStringLiteral("https");
        QTest::newRow("relative") << QStringLiteral("/api/v1") << QStringLiteral("absolute");
        // A scheme with an empty host is refused as not absolute, the same as a relative path or
        // an empty string.
        QTest::newRow("no host") << QStringLiteral("https:///api/v1") << QStringLiteral("absolute");
        QTest::newRow("empty") << QString() << QStringLiteral("absolute");
        QTest::newRow("wrong path") << QStringLiteral("https://pos.example.com/api/v2") << QStringLiteral("/api/v1");
        // The path must be exactly /api/v1, so even a trailing slash is refused.
        QTest::newRow("trailing slash") << QStringLiteral("https://pos.example.com/api/v1/")
                                        << QStringLiteral("/api/v1");
        QTest::newRow("no path") << QStringLiteral("https://pos.example.com") << QStringLiteral("/api/v1");
        QTest::newRow("query") << QStringLiteral("https://pos.example.com/api/v1?x=1") << QStringLiteral("query");
    }

    void validation() {
        QFETCH(QString, url);
        QFETCH(QString, refusal);

        const std::optional<QString> error = BackendSettings::validate(url);

        if (refusal.isEmpty()) {
            // The failure message prints the refusal that was not expected.
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
        } else {
            QVERIFY(error);
            // The check asks only that the refusal contains the word, so the rest of the wording
            // can change.
            QVERIFY2(error->contains(refusal), qPrintable(*error));
        }
    }

    // setBaseUrl returns the refusal as an optional, and an empty optional means the URL was
    // taken.
    void refusedUrlKeepsThePreviousOne() {
        const QString builtIn = BackendSettings::baseUrl();
        // The built-in default must itself pass validation.
        QVERIFY(!BackendSettings::validate(builtIn));

        QVERIFY(!BackendSettings::setBaseUrl(QStringLiteral("https://pos.example.com/api/v1")));
        // The http URL to a remote host is refused, so the https URL set just before must remain.
        QVERIFY(BackendSettings::setBaseUrl(QStringLiteral("http://pos.example.com/api/v1")));
        QCOMPARE(BackendSettings::baseUrl(), QStringLiteral("https://pos.example.com/api/v1"));

        // Restores the built-in URL so that anything run later in this process starts from the
        // default.
        BackendSettings::resetToDefault();
        QCOMPARE(BackendSettings::baseUrl(), builtIn);
    }
};

QTEST_GUILESS_MAIN(BackendSettingsTest)
#include "test_backend_settings.moc"
