// The JSON and binary clients against a fake backend: the exact wire, the envelope of every kind of answer, and the
// renewal of the token on a 401 and the hand-over to the session-expiry handling when the renewal is refused.

#include "app/backend_fixture.h"
#include "l10n/app_locale.h"
#include "services/auth/session_expired_handler.h"
#include "services/clients/api_client.h"
#include "services/clients/backend_settings.h"
#include "services/clients/binary_api_client.h"
#include "services/clients/http_transport.h"
#include "state/locale_state.h"
#include "state/state_registry.h"

#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QUuid>
#include <QtTest>

#include <qcorotask.h>

namespace {

const QString kSessionExpired = QStringLiteral("La sesión ha caducado. Vuelva a iniciar sesión.");
const QString kAnyText = QStringLiteral("<any text>");
const QString kNone = QStringLiteral("<none>");

ApiResponse get(const QString& path, const QueryParameters& query = {}) {
    return QCoro::waitFor(ApiClient::instance().get(path, query));
}

QString dataOf(const ApiResponse& response) {
    return response.data ? QString::fromStdString(response.data->dump()) : kNone;
}

// Message rows use kAnyText where only the absence of a status code is fixed (the text is the platform's).
void compareMessage(const std::optional<QString>& actual, const QString& expected) {
    if (expected == kNone)
        QVERIFY(!actual);
    else if (expected == kAnyText)
        QVERIFY(actual && !actual->isEmpty());
    else
        QCOMPARE(actual.value_or(kNone), expected);
}

} // namespace

class ApiClientTest final : public QObject {
    Q_OBJECT

private slots:
    void getSendsTheStandardHeadersAndAFormEncodedQuery() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/items", FakeResponse::json(200, "[]"));

        get(QStringLiteral("/items"), {{QStringLiteral("q"), QStringLiteral("a b&c")},
                                       {QStringLiteral("page"), QStringLiteral("2")},
                                       {QStringLiteral("name"), QStringLiteral("ñ+=")}});
        get(QStringLiteral("/items"));

        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.size(), 2);
        const FakeRequest& first = requests.at(0);
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.path, QByteArray("/items"));
        QCOMPARE(first.query, QByteArray("q=a+b%26c&page=2&name=%C3%B1%2B%3D"));
        QCOMPARE(first.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(first.header("Accept"), QByteArray("application/json"));
        QCOMPARE(first.header("Accept-Language"), QByteArray("es-ES"));
        QCOMPARE(first.header("Connection").toLower(), QByteArray("close"));
        QVERIFY(!first.hasHeader("Authorization"));
        QVERIFY(first.body.isEmpty());
        QVERIFY(!requests.at(1).hasQuery);
        QCOMPARE(fixture.backend().connectionCount(), 2);
    }

    void storedTokenGoesOutAsBearer() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("GET", "/items", FakeResponse::json(200, "[]"));

        get(QStringLiteral("/items"));

        QCOMPARE(fixture.backend().requests().at(0).header("Authorization"),
                 "Bearer " + fixture.accessToken().toUtf8());
    }

    void bodiesGoOutAsCompactUtf8InTheGivenKeyOrder() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, R"({"id":"s1"})"));
        fixture.backend().on("PATCH", "/sales/s1", FakeResponse::json(200, "{}"));
        ApiClient& client = ApiClient::instance();

        const nlohmann::ordered_json sale{{"workshop_id", "w1"}, {"notes", "café"}, {"total", 10.5}, {"qty", 2}};
        const ApiResponse created = QCoro::waitFor(client.post(QStringLiteral("/sales"), sale,
                                                               {{QStringLiteral("draft"), QStringLiteral("no")}},
                                                               {{"Idempotency-Key", "k-1"}}));
        QCoro::waitFor(client.post(QStringLiteral("/sales")));
        QCoro::waitFor(client.patch(QStringLiteral("/sales/s1"), nlohmann::ordered_json{{"status", "PAID"}}));

        QCOMPARE(created.statusCode, 201);
        QCOMPARE(dataOf(created), QStringLiteral(R"({"id":"s1"})"));
        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.at(0).body, QByteArray(R"({"workshop_id":"w1","notes":"café","total":10.5,"qty":2})"));
        QCOMPARE(requests.at(0).query, QByteArray("draft=no"));
        QCOMPARE(requests.at(0).header("Idempotency-Key"), QByteArray("k-1"));
        QCOMPARE(requests.at(0).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(requests.at(1).body, QByteArray());
        QCOMPARE(requests.at(1).header("Content-Length"), QByteArray("0"));
        QCOMPARE(requests.at(2).method, QByteArray("PATCH"));
        QCOMPARE(requests.at(2).body, QByteArray(R"({"status":"PAID"})"));
    }

    void changingRequestsCarryOneIdempotencyKeyAcrossTheResend() {
        BackendFixture fixture;
        // The first copy of each request is read and its connection closed unanswered; the network layer sends it
        // once more, and the second copy is answered.
        const QList<QPair<QByteArray, QByteArray>> routes{
            {"POST", "/sales"}, {"PATCH", "/sales/s1"}, {"POST", "/invoices/s1/pdf"}, {"GET", "/sales"}};
        for (const auto& [method, path] : routes) {
            fixture.backend().enqueue(method, path, FakeResponse::dropped());
            fixture.backend().on(method, path, FakeResponse::json(200, "{}"));
        }
        ApiClient& client = ApiClient::instance();

        QVERIFY(QCoro::waitFor(client.post(QStringLiteral("/sales"), nlohmann::ordered_json{{"a", 1}})).success);
        QVERIFY(QCoro::waitFor(client.patch(QStringLiteral("/sales/s1"), nlohmann::ordered_json{{"b", 2}})).success);
        QVERIFY(QCoro::waitFor(BinaryApiClient::instance().post(QStringLiteral("/invoices/s1/pdf"))).success);
        QVERIFY(get(QStringLiteral("/sales")).success);

        QSet<QByteArray> keys;
        for (const auto& [method, path] : routes) {
            const QList<FakeRequest> copies = fixture.backend().requestsTo(method, path);
            QCOMPARE(copies.size(), 2);
            QCOMPARE(copies.at(1).body, copies.at(0).body);
            const QByteArray key = copies.at(0).header("Idempotency-Key");
            QCOMPARE(copies.at(1).header("Idempotency-Key"), key);
            if (method == "GET") {
                QVERIFY(!copies.at(0).hasHeader("Idempotency-Key"));
                continue;
            }
            QVERIFY2(!QUuid::fromString(QString::fromLatin1(key)).isNull(), key.constData());
            keys.insert(key);
        }
        QCOMPARE(keys.size(), 3);
    }

    void callerKeyReplacesTheNewOneAndEveryCallGetsItsOwnOtherwise() {
        BackendFixture fixture;
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, "{}"));
        fixture.backend().on("PATCH", "/sales/s1", FakeResponse::json(200, "{}"));
        fixture.backend().on("POST", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", "%PDF"));
        ApiClient& client = ApiClient::instance();
        const HttpHeaders callerKey{{"idempotency-key", "sale-attempt-7"}};

        QCoro::waitFor(client.post(QStringLiteral("/sales"), std::nullopt, {}, callerKey));
        QCoro::waitFor(client.post(QStringLiteral("/sales"), std::nullopt, {}, callerKey));
        QCoro::waitFor(client.patch(QStringLiteral("/sales/s1"), nlohmann::ordered_json::object(), callerKey));
        QCoro::waitFor(BinaryApiClient::instance().post(QStringLiteral("/invoices/s1/pdf"), callerKey));
        QCoro::waitFor(client.post(QStringLiteral("/sales")));
        QCoro::waitFor(client.post(QStringLiteral("/sales")));

        QByteArrayList sent;
        for (const FakeRequest& request : fixture.backend().requests()) {
            int keyHeaders = 0;
            for (const auto& header : request.headers)
                keyHeaders += header.first.compare("Idempotency-Key", Qt::CaseInsensitive) == 0 ? 1 : 0;
            QCOMPARE(keyHeaders, 1);
            sent.append(request.header("Idempotency-Key"));
        }
        QCOMPARE(sent.mid(0, 4), QByteArrayList(4, "sale-attempt-7"));
        QVERIFY(sent.at(4) != sent.at(5));
    }

    void aBackendThatNeverAnswersIsGivenUpLikeAnUnreachableOne() {
        BackendFixture fixture;
        HttpTransport::setTimeLimits({std::chrono::milliseconds{200}, std::chrono::milliseconds{20'000}});
        const auto restoreLimits = qScopeGuard([] { HttpTransport::setTimeLimits({}); });
        // Long enough to outlast the standard limit by far, well within the one for documents.
        const auto late = std::chrono::milliseconds{1500};
        fixture.backend().on("GET", "/items", FakeResponse::json(200, "[]").after(late));
        fixture.backend().on("POST", "/sales", FakeResponse::json(201, "{}").after(late));
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", "%PDF").after(late));

        const ApiResponse read = get(QStringLiteral("/items"));
        const ApiResponse write = QCoro::waitFor(ApiClient::instance().post(QStringLiteral("/sales")));
        const BinaryApiResponse pdf =
            QCoro::waitFor(BinaryApiClient::instance().get(QStringLiteral("/invoices/s1/pdf")));

        for (const ApiResponse& response : {read, write}) {
            QVERIFY(!response.success);
            QVERIFY(!response.statusCode);
            QVERIFY(response.message && !response.message->isEmpty());
        }
        QVERIFY(pdf.success);
        QCOMPARE(pdf.data, QByteArray("%PDF"));
    }

    void acceptLanguageFollowsTheChosenLanguage() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/items", FakeResponse::json(200, "[]"));

        QCoro::waitFor(StateRegistry::instance().get<LocaleState>().setLocale(AppLocale::enUS()));
        get(QStringLiteral("/items"));

        QCOMPARE(fixture.backend().requests().at(0).header("Accept-Language"), QByteArray("en-US"));
    }

    void answersBecomeEnvelopes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("statusCode"); // -1: none

        const QByteArray json = "application/json";
        const QByteArray noType;
        QTest::newRow("204 empty") << 204 << json << QByteArray() << true << kNone << kNone << 204;
        QTest::newRow("200 not JSON") << 200 << json << QByteArray("hello") << true << kNone << kNone << 200;
        QTest::newRow("200 keeps integer vs fraction") << 200 << json << QByteArray(R"({"a":1,"b":10.0})") << true
                                                       << QStringLiteral(R"({"a":1,"b":10.0})") << kNone << 200;
        QTest::newRow("200 JSON is UTF-8 by default")
            << 200 << json << QByteArray("\"\xC3\xB1\"") << true << QStringLiteral("\"ñ\"") << kNone << 200;
        QTest::newRow("200 without Content-Type is Latin-1")
            << 200 << noType << QByteArray("\"\xF1\"") << true << QStringLiteral("\"ñ\"") << kNone << 200;
        QTest::newRow("200 named Latin-1") << 200 << QByteArray("application/json; charset=ISO-8859-1")
                                           << QByteArray("\"\xF1\"") << true << QStringLiteral("\"ñ\"") << kNone << 200;
        QTest::newRow("200 unknown charset is Latin-1")
            << 200 << QByteArray("application/json; charset=x-unheard-of") << QByteArray("\"\xF1\"") << true
            << QStringLiteral("\"ñ\"") << kNone << 200;
        QTest::newRow("200 invalid UTF-8 is a failure without status")
            << 200 << json << QByteArray("\"\xF1\"") << false << kNone << kAnyText << -1;
        QTest::newRow("422 message") << 422 << json << QByteArray(R"({"message":"Bad quantity","error":"x"})") << false
                                     << kNone << QStringLiteral("Bad quantity") << 422;
        QTest::newRow("409 coded refusal is said in the user's language")
            << 409 << json
            << QByteArray(R"({"message":"Not enough stock","code":"not_enough_stock",)"
                          R"("params":{"name":"Bujía NGK","code":"100","in_stock":"1","needed":"3"}})")
            << false << kNone
            << QStringLiteral("No hay existencias suficientes de «Bujía NGK»: quedan 1 y se necesitan 3.") << 409;
        QTest::newRow("422 unknown code keeps the message")
            << 422 << json << QByteArray(R"({"message":"Bad quantity","code":"from_a_newer_server"})") << false << kNone
            << QStringLiteral("Bad quantity") << 422;
        QTest::newRow("422 error") << 422 << json << QByteArray(R"({"error":"Nope"})") << false << kNone
                                   << QStringLiteral("Nope") << 422;
        QTest::newRow("422 null message falls to error")
            << 422 << json << QByteArray(R"({"message":null,"error":"Nope"})") << false << kNone
            << QStringLiteral("Nope") << 422;
        QTest::newRow("422 neither key") << 422 << json << QByteArray(R"({"detail":"x"})") << false << kNone
                                         << QStringLiteral("HTTP 422") << 422;
        QTest::newRow("422 array") << 422 << json << QByteArray("[1,2]") << false << kNone << QStringLiteral("HTTP 422")
                                   << 422;
        QTest::newRow("422 not JSON") << 422 << json << QByteArray("oops") << false << kNone
                                      << QStringLiteral("HTTP 422: oops") << 422;
        QTest::newRow("422 number as message") << 422 << json << QByteArray(R"({"message":5})") << false << kNone
                                               << QStringLiteral(R"(HTTP 422: {"message":5})") << 422;
        QTest::newRow("500 empty body") << 500 << noType << QByteArray() << false << kNone
                                        << QStringLiteral("HTTP 500: ") << 500;
        QTest::newRow("404 invalid UTF-8 error body")
            << 404 << json << QByteArray("\xFF") << false << kNone << kAnyText << -1;
    }

    void answersBecomeEnvelopes() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, data);
        QFETCH(QString, message);
        QFETCH(int, statusCode);
        BackendFixture fixture;
        fixture.backend().on("GET", "/answer", FakeResponse::raw(status, contentType, body));

        const ApiResponse response = get(QStringLiteral("/answer"));

        QCOMPARE(response.success, success);
        QCOMPARE(dataOf(response), data);
        compareMessage(response.message, message);
        QCOMPARE(response.statusCode, statusCode < 0 ? std::nullopt : std::optional<int>(statusCode));
    }

    void binaryAnswersKeepTheirBytes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");

        QTest::newRow("PDF bytes") << 200 << QByteArray("%PDF-1.7\x00\xFF\xFE", 11) << true << kNone;
        QTest::newRow("empty") << 200 << QByteArray() << true << kNone;
        QTest::newRow("message") << 404 << QByteArray(R"({"message":"No invoice"})") << false
                                 << QStringLiteral("No invoice");
        QTest::newRow("array is unreadable") << 422 << QByteArray("[1]") << false << QStringLiteral("HTTP 422: [1]");
        QTest::newRow("object without keys") << 500 << QByteArray("{}") << false << QStringLiteral("HTTP 500");
    }

    void binaryAnswersKeepTheirBytes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        BackendFixture fixture;
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::raw(status, "application/pdf", body));

        const BinaryApiResponse response =
            QCoro::waitFor(BinaryApiClient::instance().get(QStringLiteral("/invoices/s1/pdf")));

        QCOMPARE(response.success, success);
        QCOMPARE(response.statusCode, status);
        compareMessage(response.message, message);
        if (success)
            QCOMPARE(response.data.value_or(QByteArray("<none>")), body);
        else
            QVERIFY(!response.data);
    }

    void aDocumentStillRenderingIsAskedForAgain() {
        BackendFixture fixture;
        FakeResponse rendering = FakeResponse::json(503, R"({"message":"still rendering"})");
        rendering.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("1")));
        fixture.backend().on("POST", "/invoices/s1/pdf", rendering);
        fixture.backend().on("GET", "/invoices/s1/pdf", rendering);

        // Still rendering on the first ask, given on the second, with the same request key.
        QCoro::Task<BinaryApiResponse> asking = BinaryApiClient::instance().post(QStringLiteral("/invoices/s1/pdf"));
        QTRY_COMPARE(fixture.backend().requestsTo("POST", "/invoices/s1/pdf").size(), 1);
        fixture.backend().on("POST", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", "%PDF"));
        const BinaryApiResponse given = QCoro::waitFor(std::move(asking));
        QVERIFY(given.success);
        QCOMPARE(given.data.value_or(QByteArray()), QByteArray("%PDF"));
        const QList<FakeRequest> posts = fixture.backend().requestsTo("POST", "/invoices/s1/pdf");
        QCOMPARE(posts.size(), 2);
        QCOMPARE(posts.at(1).header("Idempotency-Key"), posts.at(0).header("Idempotency-Key"));

        // A render that never ends is given up after three asks, with the backend's answer.
        const BinaryApiResponse refused =
            QCoro::waitFor(BinaryApiClient::instance().get(QStringLiteral("/invoices/s1/pdf")));
        QVERIFY(!refused.success);
        QCOMPARE(refused.statusCode, 503);
        QCOMPARE(fixture.backend().requestsTo("GET", "/invoices/s1/pdf").size(), 3);
    }

    void binaryRequestsAskForTheirDocument() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", "%PDF"));
        fixture.backend().on("POST", "/invoices/s1/pdf", FakeResponse::raw(200, "application/pdf", "%PDF"));

        QCoro::waitFor(BinaryApiClient::instance().get(QStringLiteral("/invoices/s1/pdf")));
        QCoro::waitFor(BinaryApiClient::instance().post(QStringLiteral("/invoices/s1/pdf")));

        const QList<FakeRequest> requests = fixture.backend().requests();
        QCOMPARE(requests.at(0).header("Accept"), QByteArray("application/pdf"));
        QCOMPARE(requests.at(1).method, QByteArray("POST"));
        QCOMPARE(requests.at(1).header("Accept"), QByteArray("application/json"));
        QCOMPARE(requests.at(1).header("Content-Type"), QByteArray("application/json"));
    }

    void noAnswerIsAFailureWithoutStatus() {
        BackendFixture fixture;
        fixture.backend().on("GET", "/items", FakeResponse::dropped());
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::dropped());

        const ApiResponse dropped = get(QStringLiteral("/items"));
        const BinaryApiResponse droppedPdf =
            QCoro::waitFor(BinaryApiClient::instance().get(QStringLiteral("/invoices/s1/pdf")));
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        BackendSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort));
        const ApiResponse refused = get(QStringLiteral("/items"));

        for (const ApiResponse& response : {dropped, refused}) {
            QVERIFY(!response.success);
            QVERIFY(!response.statusCode);
            QVERIFY(response.message && !response.message->isEmpty());
        }
        QVERIFY(!droppedPdf.success && !droppedPdf.statusCode && droppedPdf.message);
    }

    void unauthorizedAnswerWhoseRenewalIsRefusedSignsOutOnce() {
        BackendFixture fixture;
        fixture.storeSession();
        const QString token = fixture.accessToken();
        fixture.backend().on("GET", "/items", FakeResponse::json(401, R"({"message":"Token expired"})"));
        fixture.backend().on("POST", "/auth/refresh", FakeResponse::json(401, R"({"message":"revoked"})"));
        fixture.backend().on("POST", "/auth/logout", FakeResponse::json(204, {}));

        const ApiResponse response = get(QStringLiteral("/items"));

        QCOMPARE(response.statusCode, 401);
        QCOMPARE(response.message, QStringLiteral("Token expired"));
        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/refresh").size(), 1);
        QCOMPARE(fixture.backend().requestsTo("GET", "/items").size(), 1);
        QTRY_COMPARE(fixture.backend().requestsTo("POST", "/auth/logout").size(), 1);
        QTRY_VERIFY(!SessionExpiredHandler::isHandling());
        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/logout").at(0).header("Authorization"),
                 "Bearer " + token.toUtf8());
        QCOMPARE(fixture.messages().texts(), QStringList{kSessionExpired});
        QVERIFY(!fixture.store().value(QStringLiteral("access_token")));
        QVERIFY(!fixture.store().value(QStringLiteral("refresh_token")));
        QVERIFY(!fixture.store().value(QStringLiteral("user_id")));
    }

    void unauthorizedAnswerToALiveTokenRenewsItOnceAndRepeats() {
        // The server's clock is ahead: it refuses a token that is still good here, and the refresh token is good.
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().enqueue("POST", "/things", FakeResponse::json(401, R"({"message":"Token expired"})"));
        fixture.backend().on("POST", "/things", FakeResponse::json(201, R"({"id":"t1"})"));
        fixture.backend().on("POST", "/auth/refresh",
                             FakeResponse::json(200, R"({"accessToken":"a2","refreshToken":"r2"})"));

        const ApiResponse response = QCoro::waitFor(ApiClient::instance().post(QStringLiteral("/things")));

        QVERIFY(response.success);
        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/refresh").size(), 1);
        const QList<FakeRequest> sent = fixture.backend().requestsTo("POST", "/things");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).header("Authorization"), "Bearer " + fixture.accessToken().toUtf8());
        QCOMPARE(sent.at(1).header("Authorization"), QByteArray("Bearer a2"));
        QCOMPARE(sent.at(1).header("Idempotency-Key"), sent.at(0).header("Idempotency-Key"));
        QVERIFY(fixture.backend().requestsTo("POST", "/auth/logout").isEmpty());
        QVERIFY(fixture.messages().texts().isEmpty());
    }

    void burstOfUnauthorizedAnswersGivesOneMessageAndOneSignOut() {
        BackendFixture fixture;
        fixture.storeSession();
        fixture.backend().on("GET", "/items", FakeResponse::json(401, "{}"));
        fixture.backend().on("GET", "/invoices/s1/pdf", FakeResponse::json(401, "{}"));
        // The sign-out stays in flight long enough for every 401 of the burst to arrive during it.
        fixture.backend().on("POST", "/auth/logout", FakeResponse::json(204, {}).after(std::chrono::milliseconds{300}));

        auto first = ApiClient::instance().get(QStringLiteral("/items"));
        auto second = ApiClient::instance().get(QStringLiteral("/items"));
        auto third = BinaryApiClient::instance().get(QStringLiteral("/invoices/s1/pdf"));
        QCOMPARE(QCoro::waitFor(first).statusCode, 401);
        QCOMPARE(QCoro::waitFor(second).statusCode, 401);
        QCOMPARE(QCoro::waitFor(third).statusCode, 401);
        QTRY_VERIFY(!SessionExpiredHandler::isHandling());

        QCOMPARE(fixture.backend().requestsTo("POST", "/auth/logout").size(), 1);
        QCOMPARE(fixture.messages().texts(), QStringList{kSessionExpired});
    }

    void payloadHelpers_data() {
        QTest::addColumn<QByteArray>("data"); // empty: no data
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("map");

        QTest::newRow("array") << QByteArray("[1,2]") << QStringLiteral("[1,2]") << kNone;
        QTest::newRow("array under data") << QByteArray(R"({"data":[3,4],"pagination":{}})") << QStringLiteral("[3,4]")
                                          << QStringLiteral(R"({"data":[3,4],"pagination":{}})");
        QTest::newRow("object without data")
            << QByteArray(R"({"a":1})") << QStringLiteral("[]") << QStringLiteral(R"({"a":1})");
        QTest::newRow("data not an array")
            << QByteArray(R"({"data":{"a":1}})") << QStringLiteral("[]") << QStringLiteral(R"({"data":{"a":1}})");
        QTest::newRow("string") << QByteArray(R"("x")") << QStringLiteral("[]") << kNone;
        QTest::newRow("none") << QByteArray() << QStringLiteral("[]") << kNone;
    }

    void payloadHelpers() {
        QFETCH(QByteArray, data);
        QFETCH(QString, list);
        QFETCH(QString, map);
        const ApiResponse response = ApiResponse::ok(
            data.isEmpty() ? std::nullopt : std::optional(nlohmann::json::parse(data.toStdString())), 200);

        QCOMPARE(QString::fromStdString(response.getList().dump()), list);
        const auto object = response.getMap();
        QCOMPARE(object ? QString::fromStdString(object->dump()) : kNone, map);
    }
};

QTEST_GUILESS_MAIN(ApiClientTest)
#include "test_api_client.moc"
