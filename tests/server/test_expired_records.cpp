// The background purge: failed sign-ins for made-up e-mails, ended sessions with their tokens and kept answers (after
// their 30 days) go once nothing can use them, while what is still in use stays.
#include "server/shop_fixture.h"

#include "http/api_server.h"

#include <QtTest>

using nlohmann::json;

class ExpiredRecordsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShopFixture> m_shop;

    qint64 count(const char* table) const {
        return m_shop->server().queryInteger(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    }

private slots:
    void init() { m_shop = std::make_unique<ShopFixture>(); }
    void cleanup() { m_shop.reset(); }

    void whatNothingCanUseIsPurged() {
        auto& server = m_shop->server();
        auto& client = m_shop->client();
        for (int i = 0; i < 15; ++i) {
            server.client().post("/api/v1/auth/login",
                                 {{"email", "made-up-" + std::to_string(i) + "@x.test"}, {"password", "nope"}});
        }
        auto gone = server.client();
        const auto signIn = gone.login(ShopFixture::kOwner, TestServer::passwordOf(ShopFixture::kOwner));
        gone.post("/api/v1/auth/refresh", {{"refreshToken", signIn["refreshToken"]}});
        gone.postEmpty("/api/v1/auth/logout");
        client.send("POST", "/api/v1/workshops", json{{"name", "Sur"}, {"currency", "EUR"}, {"vat", 21}}.dump(),
                    {{"Idempotency-Key", "k"}});
        QCOMPARE(count("login_failures"), qint64{15});
        QCOMPARE(count("idempotency_keys"), qint64{1});

        // A day later: the failures are gone; the kept answers stay for 30 days (a till may be offline for days),
        // and so do the sessions.
        server.clock().advanceSeconds(24 * 3600 + 1);
        QVERIFY(server.server().purgeExpired() > 0);
        QCOMPARE(count("login_failures"), qint64{0});
        QCOMPARE(count("idempotency_keys"), qint64{1});
        QCOMPARE(count("sessions"), qint64{1});
        QCOMPARE(count("refresh_tokens"), qint64{1});

        // After 30 days the kept answers go, with the session whose refresh token expired; the owner's new one stays.
        server.clock().advanceSeconds(28 * 24 * 3600);
        m_shop->signInAgain();
        server.clock().advanceSeconds(24 * 3600);
        QVERIFY(server.server().purgeExpired() > 0);
        QCOMPARE(count("idempotency_keys"), qint64{0});
        QCOMPARE(count("sessions"), qint64{1});
        QCOMPARE(count("refresh_tokens"), qint64{1});

        // Once its refresh token expired, the owner's session goes too.
        server.clock().advanceSeconds(31 * 24 * 3600);
        server.server().purgeExpired();
        QCOMPARE(count("sessions"), qint64{0});
        QCOMPARE(count("refresh_tokens"), qint64{0});
    }
};

QTEST_GUILESS_MAIN(ExpiredRecordsTest)
#include "test_expired_records.moc"
