// Token expiry, refresh and the shared refresh of concurrent callers, against a fake backend and a memory store.

#include "app/backend_fixture.h"
#include "app/test_jwt.h"
#include "session/token_manager.h"

#include <QtTest>

#include <qcorotask.h>

namespace {

// Tests how TokenManager decides from a JWT's exp claim whether a refresh is due, what the refresh
// request carries, what it stores, and that concurrent callers share one request. init installs a
// clock that returns kNow and cleanup removes it, so every expiry comparison is against the same
// instant. expAt and TestJwt::expiringIn count their offsets from kNow. BackendFixture provides
// the fake backend and fake store that getAccessToken reaches through the shared services.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2024-05-01T12:00:00Z"), Qt::ISODate);

// Base64url without padding is the JWT segment encoding. Here it lets tests build tokens with any
// number of parts.
QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Each part is encoded on its own and then joined with dots, so {"{}", payload} becomes "e30."
// followed by the encoded payload. That is a two-part token.
QString tokenWithParts(const QList<QByteArray>& parts) {
    QList<QByteArray> encoded;
    for (const QByteArray& part : parts)
        encoded.append(base64Url(part));
    return QString::fromLatin1(encoded.join('.'));
}

// Gives kNow's epoch seconds plus the offset as decimal text. For example, expAt(600) is ten
// minutes past kNow, ready to splice into a raw payload.
QByteArray expAt(qint64 secondsFromNow) {
    return QByteArray::number(kNow.toSecsSinceEpoch() + secondsFromNow);
}

std::optional<QString> accessToken() {
    return QCoro::waitFor(TokenManager::getAccessToken());
}

} // namespace

class TokenManagerTest final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        TokenManager::setClock([] { return kNow; });
    }
    void cleanup() { TokenManager::setClock({}); }

    // Rows 2 and 3 set the threshold: 300 seconds left means no refresh, while 299 means refresh,
    // so a refresh is due when fewer than 300 seconds remain. All the malformed rows also expect a
    // refresh.
    void expiryTest_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("refresh");

        QTest::newRow("10 minutes ahead") << TestJwt::expiringIn(600, kNow) << false;
        QTest::newRow("exactly 300 s ahead") << TestJwt::expiringIn(300, kNow) << false;
        QTest::newRow("299 s ahead") << TestJwt::expiringIn(299, kNow) << true;
        QTest::newRow("4 minutes ahead") << TestJwt::expiringIn(240, kNow) << true;
        QTest::newRow("expired") << TestJwt::expiringIn(-60, kNow) << true;
        QTest::newRow("no exp") << TestJwt::withPayload(R"({"sub":"u1"})") << true;
        QTest::newRow("null exp") << TestJwt::withPayload(R"({"exp":null})") << true;
        // A valid number written as a JSON string still counts as unusable, as does the same
        // number with a fraction on the next row.
        QTest::newRow("exp as text") << TestJwt::withPayload("{\"exp\":\"" + expAt(600) + "\"}") << true;
        QTest::newRow("exp with fraction") << TestJwt::withPayload(R"({"exp":)" + expAt(600) + ".0}") << true;
        // Both huge values are treated as needing a refresh. The first is past any representable
        // date and the second does not fit a signed 64-bit value.
        QTest::newRow("exp beyond any date") << TestJwt::withPayload(R"({"exp":9000000000000})") << true;
        QTest::newRow("exp beyond 64 bits") << TestJwt::withPayload(R"({"exp":18446744073709551615})") << true;
        QTest::newRow("payload not JSON") << TestJwt::withPayload("not json") << true;
        QTest::newRow("payload an array") << TestJwt::withPayload("[1]") << true;
        QTest::newRow("payload not UTF-8") << TestJwt::withPayload("{\"exp\":\xFF}") << true;
        // '@' is outside the base64url alphabet, so the middle part cannot decode.
        QTest::newRow("payload not base64") << QStringLiteral("aaa.@@@@.bbb") << true;
        // Both this row and the next carry a valid exp 600 s ahead, yet only a three-part token is
        // accepted.
        QTest::newRow("two parts") << tokenWithParts({"{}", R"({"exp":)" + expAt(600) + "}"}) << true;
        QTest::newRow("four parts") << tokenWithParts({"{}", R"({"exp":)" + expAt(600) + "}", "s", "t"}) << true;
        QTest::newRow("empty") << QString() << true;
    }

    void expiryTest() {
        QFETCH(QString, token);
        QFETCH(bool, refresh);

        QCOMPARE(TokenManager::isTokenExpiredOrNearExpiry(token), refresh);
    }

    void unpaddedPayloadIsRead() {
        const QByteArray payload = R"({"exp":)" + expAt(600) + R"(,"n":12})";
        // Ensures the encoded payload really lacks padding, so the check below exercises decoding
        // of unpadded base64.
        QVERIFY(base64Url(payload).size() % 4 != 0);

        QVERIFY(!TokenManager::isTokenExpiredOrNearExpiry(TestJwt::withPayload(payload)));
        // A missing token counts as due for refresh.
        QVERIFY(TokenManager::isTokenExpiredOrNearExpiry(std::nullopt));
    }

    void freshTokenIsUsedWithoutRefresh() {
        BackendFixture fixture;
        const QString token = TestJwt::expiringIn(600, kNow);
        fixture.store().set(QStringLiteral("access_token"), token);
        fixture.store().set(QStringLiteral("refresh_token"), QStringLiteral("r1"));

        QCOMPARE(accessToken(), token);
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    void nearExpiryRefreshes_data() {
        // Only a 200 answer with both tokens as non-empty strings rotates the pair. Every other
        // row expects the old token returned and r1 kept.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("rotated");

        QTest::newRow("new pair") << FakeResponse::json(200, R"({"accessToken":"a2","refreshToken":"r2"})") << true;
        QTest::newRow("no refreshToken") << FakeResponse::json(200, R"({"accessToken":"a2"})") << false;
        QTest::newRow("empty accessToken")
            << FakeResponse::json(200, R"({"accessToken":"","refreshToken":"r2"})") << false;
        QTest::newRow("tokens not strings")
            << FakeResponse::json(200, R"({"accessToken":1,"refreshToken":2})") << false;
        QTest::newRow("not JSON") << FakeResponse::json(200, "<html>") << false;
        QTest::newRow("refused") << FakeResponse::json(401, R"({"message":"revoked"})") << false;
        QTest::newRow("no answer") << FakeResponse::dropped() << false;
    }

    void nearExpiryRefreshes() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, rotated);
        BackendFixture fixture;
        const QString old = TestJwt::expiringIn(240, kNow);
        fixture.store().set(QStringLiteral("access_token"), old);
        fixture.store().set(QStringLiteral("refresh_token"), QStringLiteral("r1"));
        fixture.backend().on("POST", "/auth/refresh", answer);

        const std::optional<QString> token = accessToken();

        const QList<FakeRequest> refreshes = fixture.backend().requestsTo("POST", "/auth/refresh");
        // Qt resends a request once when the connection closes before any answer.
        QCOMPARE(refreshes.size(), answer.drop ? 2 : 1);
        // The body holds only the refresh token, and no Authorization header is sent, so the
        // expiring access token never travels with the refresh.
        QCOMPARE(refreshes.at(0).body, QByteArray(R"({"refreshToken":"r1"})"));
        QCOMPARE(refreshes.at(0).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(refreshes.at(0).header("Accept"), QByteArray("application/json"));
        QVERIFY(!refreshes.at(0).hasHeader("Authorization"));
        // The old token still has 240 s left, so a failed refresh hands it back rather than
        // nothing.
        QCOMPARE(token, rotated ? QStringLiteral("a2") : old);
        QCOMPARE(fixture.store().value(QStringLiteral("access_token")), rotated ? QStringLiteral("a2") : old);
        QCOMPARE(fixture.store().value(QStringLiteral("refresh_token")),
                 rotated ? QStringLiteral("r2") : QStringLiteral("r1"));
    }

    void withoutRefreshTokenTheStoredTokenGoesOutUnchanged() {
        BackendFixture fixture;
        const QString expired = TestJwt::expiringIn(-60, kNow);
        fixture.store().set(QStringLiteral("access_token"), expired);

        // With no refresh token, even an expired token is returned as stored and no request is
        // made.
        QCOMPARE(accessToken(), expired);

        QCoro::waitFor(TokenManager::clearTokens());
        QCOMPARE(accessToken(), std::nullopt);
        QVERIFY(fixture.backend().requests().isEmpty());
        // clearTokens removes the access token and then the refresh token, checked as two
        // consecutive log entries from the first access removal.
        QCOMPARE(fixture.store().log().mid(fixture.store().log().indexOf(QStringLiteral("remove access_token")), 2),
                 (QStringList{QStringLiteral("remove access_token"), QStringLiteral("remove refresh_token")}));
    }

    void unreadableRefreshTokenFallsBackToTheStoredToken() {
        BackendFixture fixture;
        const QString expired = TestJwt::expiringIn(-60, kNow);
        fixture.store().set(QStringLiteral("access_token"), expired);
        // A failing read of refresh_token is handled like a missing one: the stored token is
        // returned and the backend is never called.
        fixture.store().fail(FakeSecureStore::Operation::read, QStringLiteral("refresh_token"));

        QCOMPARE(accessToken(), expired);
        QVERIFY(fixture.backend().requests().isEmpty());
    }

    void concurrentCallersShareOneRefresh() {
        BackendFixture fixture;
        // The asynchronous store lets the three calls below interleave at each store access
        // instead of finishing one after another.
        fixture.store().setAsynchronous(true);
        fixture.store().set(QStringLiteral("access_token"), TestJwt::expiringIn(60, kNow));
        fixture.store().set(QStringLiteral("refresh_token"), QStringLiteral("r1"));
        // The backend rotates refresh tokens: a second refresh with r1 would be refused.
        fixture.backend().enqueue("POST", "/auth/refresh",
                                  FakeResponse::json(200, R"({"accessToken":"a2","refreshToken":"r2"})")
                                      .after(std::chrono::milliseconds{100}));
        // Any refresh after the first one queued gets 401, so a second request would leave some
        // caller without a2.
        fixture.backend().on("POST", "/auth/refresh", FakeResponse::json(401, R"({"message":"reused"})"));

        // All three tasks are created before any is awaited, so their reads of the expiring token
        // overlap the single in-flight refresh.
        auto first = TokenManager::getAccessToken();
        auto second = TokenManager::getAccessToken();
        auto third = TokenManager::getAccessToken();

        QCOMPARE(QCoro::waitFor(first), QStringLiteral("a2"));
        QCOMPARE(QCoro::waitFor(second), QStringLiteral("a2"));
        QCOMPARE(QCoro::waitFor(third), QStringLiteral("a2"));
        // Exactly one refresh is sent, and the store ends with the rotated r2.
        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/refresh").size(), 1);
        QCOMPARE(fixture.store().value(QStringLiteral("refresh_token")), QStringLiteral("r2"));
    }
};

QTEST_GUILESS_MAIN(TokenManagerTest)
#include "test_token_manager.moc"
