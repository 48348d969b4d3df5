// Sign-in, tokens and their refresh, sign-out and the attempt limit, over HTTP against a server on loopback.
#include "server/raw_http_client.h"
#include "server/test_server.h"

#include "auth/auth_service.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <jwt.h>
#include <sodium.h>
#include <thread>

namespace {

const std::string kEmail = "ana@workshop.test";
const std::string kPassword = "correct horse";

std::string base64Url(const std::string& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(text.find('\0'));
    return text;
}

std::string payloadOf(const std::string& token) {
    const auto first = token.find('.');
    return token.substr(first + 1, token.find('.', first + 1) - first - 1);
}

std::string signWith(jwt_alg_t alg, const std::string& key, const nlohmann::json& claims) {
    jwt_t* jwt = nullptr;
    jwt_new(&jwt);
    jwt_add_grants_json(jwt, claims.dump().c_str());
    jwt_set_alg(jwt, alg, reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()));
    char* encoded = jwt_encode_str(jwt);
    std::string token(encoded);
    free(encoded);
    jwt_free(jwt);
    return token;
}

} // namespace

class AuthTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;

    nlohmann::json claimsOf(const std::string& token) {
        std::string payload(token.size(), '\0');
        std::size_t length = 0;
        const auto text = payloadOf(token);
        sodium_base642bin(reinterpret_cast<unsigned char*>(payload.data()), payload.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
        payload.resize(length);
        return nlohmann::json::parse(payload);
    }

    // Signs in from another loopback address than the test's clients use.
    int loginFrom(const std::string& address, const std::string& email, const std::string& password) const {
        const auto body = nlohmann::json{{"email", email}, {"password", password}}.dump();
        RawHttpClient raw(m_server->port(), address);
        raw.send("POST /api/v1/auth/login HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
                 "Connection: close\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body);
        return RawHttpClient::statusOf(raw.receive());
    }

    std::string secret() {
        QFile file(m_server->tokenSecretPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll().trimmed().toStdString();
    }

private slots:
    void init() {
        m_server = std::make_unique<TestServer>();
        m_server->createUser(kEmail, kPassword);
    }
    void cleanup() { m_server.reset(); }

    void loginAnswersTheSessionAndMeKnowsTheUser() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        QVERIFY(login["accessToken"].is_string());
        QVERIFY(login["refreshToken"].is_string());
        QCOMPARE(login["expiresAt"].get<std::string>(), std::string("2025-03-05T10:15:00.000Z"));
        QVERIFY(login["user"]["id"].is_string());
        QCOMPARE(login["user"]["email"].get<std::string>(), kEmail);

        const auto claims = claimsOf(login["accessToken"].get<std::string>());
        QCOMPARE(claims["exp"].get<qint64>(), (ManualClock::kStartMs + 15 * 60 * 1000) / 1000);
        QCOMPARE(claims["sub"], login["user"]["id"]);

        const auto me = client.get("/api/v1/auth/me");
        QCOMPARE(me.status, 200);
        QCOMPARE(me.body["user"], login["user"]);
    }

    void emailIsMatchedWithoutRegardToCase() {
        auto client = m_server->client();
        QCOMPARE(client.login("Ana@Workshop.TEST", kPassword)["user"]["email"].get<std::string>(), kEmail);
    }

    void wrongPasswordAndUnknownEmailAnswerAlike() {
        auto client = m_server->client();
        const auto wrong = client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", "nope"}});
        const auto unknown = client.post("/api/v1/auth/login", {{"email", "who@else.test"}, {"password", "nope"}});
        QCOMPARE(wrong.status, 401);
        QCOMPARE(unknown.status, 401);
        QCOMPARE(wrong.raw, unknown.raw);
        QCOMPARE(wrong.message(), std::string("Invalid email or password"));
        QCOMPARE(wrong.body["code"], nlohmann::json("invalid_credentials"));
    }

    void meRefusesBadTokens_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("none") << "none";
        QTest::newRow("expired") << "expired";
        QTest::newRow("tampered payload") << "tampered";
        QTest::newRow("alg none") << "algNone";
        QTest::newRow("HS512 with our key") << "hs512";
        QTest::newRow("other issuer") << "issuer";
        QTest::newRow("garbage") << "garbage";
    }
    void meRefusesBadTokens() {
        QFETCH(QString, kind);
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        const auto token = login["accessToken"].get<std::string>();
        auto claims = claimsOf(token);
        const auto header = token.substr(0, token.find('.'));
        if (kind == "none") {
            client.setToken({});
        } else if (kind == "expired") {
            m_server->clock().advanceSeconds(15 * 60);
        } else if (kind == "tampered") {
            claims["sub"] = "someone-else";
            client.setToken(header + "." + base64Url(claims.dump()) + token.substr(token.rfind('.')));
        } else if (kind == "algNone") {
            client.setToken(base64Url(R"({"alg":"none","typ":"JWT"})") + "." + base64Url(claims.dump()) + ".");
        } else if (kind == "hs512") {
            client.setToken(signWith(JWT_ALG_HS512, secret(), claims));
        } else if (kind == "issuer") {
            claims["iss"] = "someone";
            client.setToken(signWith(JWT_ALG_HS256, secret(), claims));
        } else {
            client.setToken("a.b.c");
        }
        const auto me = client.get("/api/v1/auth/me");
        QCOMPARE(me.status, 401);
        QVERIFY(!me.message().empty());
    }

    void aTokenSignedWithOurKeyAndAlgorithmIsAccepted() {
        // The counterpart of the refusals above: the same hand-made token with HS256 passes.
        auto client = m_server->client();
        const auto token = client.login(kEmail, kPassword)["accessToken"].get<std::string>();
        client.setToken(signWith(JWT_ALG_HS256, secret(), claimsOf(token)));
        QCOMPARE(client.get("/api/v1/auth/me").status, 200);
    }

    void refreshRotatesTheRefreshToken() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        m_server->clock().advanceSeconds(60);
        const auto first = client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}});
        QCOMPARE(first.status, 200);
        QVERIFY(first.body["accessToken"].is_string());
        QVERIFY(first.body["refreshToken"] != login["refreshToken"]);
        QVERIFY(first.body["accessToken"] != login["accessToken"]);
        QCOMPARE(claimsOf(first.body["accessToken"].get<std::string>())["sid"],
                 claimsOf(login["accessToken"].get<std::string>())["sid"]);

        const auto second = client.post("/api/v1/auth/refresh", {{"refreshToken", first.body["refreshToken"]}});
        QCOMPARE(second.status, 200);
        client.setToken(second.body["accessToken"].get<std::string>());
        QCOMPARE(client.get("/api/v1/auth/me").status, 200);
    }

    void reuseWithinTheGracePeriodAnswersAFreshPair() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        const auto rotated = client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}});
        m_server->clock().advanceSeconds(AuthService::kReuseGraceMs / 1000);
        const auto again = client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}});
        QCOMPARE(again.status, 200);
        QVERIFY(again.body["refreshToken"] != rotated.body["refreshToken"]);
        // Both successors stay usable: two requests of one client may have refreshed at once.
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", rotated.body["refreshToken"]}}).status, 200);
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", again.body["refreshToken"]}}).status, 200);
    }

    void reuseAfterTheGracePeriodRevokesTheWholeSession() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        const auto rotated = client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}});
        m_server->clock().advanceSeconds(AuthService::kReuseGraceMs / 1000 + 1);

        const auto reuse = client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}});
        QCOMPARE(reuse.status, 401);
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", rotated.body["refreshToken"]}}).status, 401);
        client.setToken(rotated.body["accessToken"].get<std::string>());
        QCOMPARE(client.get("/api/v1/auth/me").status, 401);

        // Another session of the same user is not touched.
        auto other = m_server->client();
        other.login(kEmail, kPassword);
        QCOMPARE(other.get("/api/v1/auth/me").status, 200);
    }

    void aRotatedTokenIsHonouredOnlyOnceAndOnlyWhileItsSuccessorIsUnused() {
        auto client = m_server->client();
        const auto refresh = [&client](const nlohmann::json& token) {
            return client.post("/api/v1/auth/refresh", {{"refreshToken", token}});
        };
        // Sent again four times within the grace: once honoured, then the session ends.
        auto login = client.login(kEmail, kPassword);
        const auto rotated = refresh(login["refreshToken"]);
        const auto again = refresh(login["refreshToken"]);
        QCOMPARE(again.status, 200);
        QCOMPARE(refresh(login["refreshToken"]).status, 401);
        QCOMPARE(refresh(login["refreshToken"]).status, 401);
        QCOMPARE(refresh(again.body["refreshToken"]).status, 401);
        QCOMPARE(refresh(rotated.body["refreshToken"]).status, 401);

        // Within the grace, but after the token it was exchanged for was used.
        login = client.login(kEmail, kPassword);
        const auto next = refresh(login["refreshToken"]);
        QCOMPARE(refresh(next.body["refreshToken"]).status, 200);
        QCOMPARE(refresh(login["refreshToken"]).status, 401);
        client.setToken(next.body["accessToken"].get<std::string>());
        QCOMPARE(client.get("/api/v1/auth/me").status, 401);
    }

    void unknownOrExpiredRefreshTokensAreRefused() {
        auto client = m_server->client();
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", "made-up"}}).status, 401);
        const auto login = client.login(kEmail, kPassword);
        m_server->clock().advanceSeconds(AuthService::kRefreshLifetimeMs / 1000 + 1);
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}}).status, 401);
    }

    void logoutRevokesTheSession() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        const auto logout = client.postEmpty("/api/v1/auth/logout");
        QCOMPARE(logout.status, 204);
        QVERIFY(logout.raw.empty());
        QCOMPARE(client.get("/api/v1/auth/me").status, 401);
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}}).status, 401);
        client.setToken({});
        QCOMPARE(client.postEmpty("/api/v1/auth/logout").status, 401);
    }

    void aSessionEndsAtItsMostAgeHoweverOftenItIsRefreshed() {
        auto client = m_server->client();
        auto refreshToken = client.login(kEmail, kPassword)["refreshToken"];
        constexpr qint64 kStepSeconds = 20 * 24 * 60 * 60;
        qint64 elapsedSeconds = 0;
        while (elapsedSeconds + kStepSeconds < AuthService::kSessionLifetimeMs / 1000) {
            m_server->clock().advanceSeconds(kStepSeconds);
            elapsedSeconds += kStepSeconds;
            const auto refreshed = client.post("/api/v1/auth/refresh", {{"refreshToken", refreshToken}});
            QCOMPARE(refreshed.status, 200);
            refreshToken = refreshed.body["refreshToken"];
        }
        m_server->clock().advanceSeconds(AuthService::kSessionLifetimeMs / 1000 - elapsedSeconds);
        QCOMPARE(client.post("/api/v1/auth/refresh", {{"refreshToken", refreshToken}}).status, 401);
        QCOMPARE(client.login(kEmail, kPassword)["user"]["email"].get<std::string>(), kEmail);
    }

    void logoutOthersEndsEveryOtherSessionOfTheUser() {
        auto here = m_server->client();
        auto elsewhere = m_server->client();
        here.login(kEmail, kPassword);
        const auto other = elsewhere.login(kEmail, kPassword);
        const auto ended = here.postEmpty("/api/v1/auth/logout-others");
        QCOMPARE(ended.status, 200);
        QCOMPARE(ended.body["endedSessions"].get<int>(), 1);
        QCOMPARE(here.get("/api/v1/auth/me").status, 200);
        QCOMPARE(elsewhere.get("/api/v1/auth/me").status, 401);
        QCOMPARE(here.post("/api/v1/auth/refresh", {{"refreshToken", other["refreshToken"]}}).status, 401);
    }

    // Replacing the key file is how an operator ends every session at once: refresh tokens too, not only the
    // access tokens the old key signed.
    void aNewSigningKeyEndsEverySessionAtTheNextStart() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        QFile file(m_server->tokenSecretPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(48, 'n'));
        file.close();
        const auto restarted = TestServer::besides(*m_server);
        auto again = restarted->client();
        QCOMPARE(again.post("/api/v1/auth/refresh", {{"refreshToken", login["refreshToken"]}}).status, 401);
        again.login(kEmail, kPassword);
        QCOMPARE(again.get("/api/v1/auth/me").status, 200);
        // A start with the same key ends nothing.
        const auto sameKey = TestServer::besides(*m_server);
        QCOMPARE(again.get("/api/v1/auth/me").status, 200);
    }

    void repeatedFailuresAreHeldBackUntilTheWindowPasses() {
        auto client = m_server->client();
        for (int i = 0; i < AuthService::kMaxFailures; ++i) {
            QCOMPARE(client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", "nope"}}).status, 401);
            m_server->clock().advanceSeconds(60);
        }
        const auto held = client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", kPassword}});
        QCOMPARE(held.status, 429);
        QVERIFY(!held.message().empty());
        // Another e-mail is not held back.
        QCOMPARE(client.post("/api/v1/auth/login", {{"email", "x@y.test"}, {"password", "nope"}}).status, 401);

        // The first failure leaves the 15-minute window after 11 more minutes.
        m_server->clock().advanceSeconds(11 * 60);
        QCOMPARE(client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", kPassword}}).status, 200);
    }

    void wrongPasswordsSentAtOnceAreCountedBeforeTheyAreChecked() {
        std::atomic<int> refused{0};
        std::atomic<int> heldBack{0};
        std::vector<std::thread> attempts;
        for (int i = 0; i < 40; ++i) {
            attempts.emplace_back([&] {
                const auto status =
                    m_server->client().post("/api/v1/auth/login", {{"email", kEmail}, {"password", "nope"}}).status;
                if (status == 401) {
                    ++refused;
                } else if (status == 429 || status == 503) {
                    ++heldBack;
                }
            });
        }
        for (auto& attempt : attempts) {
            attempt.join();
        }
        // Those beyond the sign-ins that may wait are sent away at once, without counting; one at a time, the rest
        // of the limit is checked and no more.
        QCOMPARE(heldBack.load(), 40 - refused.load());
        int later = 0;
        while (later <= AuthService::kMaxFailures && loginFrom("127.0.0.1", kEmail, "nope") == 401) {
            ++later;
        }
        QCOMPARE(refused.load() + later, AuthService::kMaxFailures);
        // Held back where the failures came from, not elsewhere: the owner still signs in from another address.
        QCOMPARE(loginFrom("127.0.0.1", kEmail, kPassword), 429);
        QCOMPARE(loginFrom("127.0.0.2", kEmail, kPassword), 200);
    }

    void oneAddressCannotTryEmailAfterEmail() {
        for (int i = 0; i < AuthService::kMaxAddressFailures; ++i) {
            QCOMPARE(loginFrom("127.0.0.3", "guess-" + std::to_string(i) + "@workshop.test", "nope"), 401);
        }
        QCOMPARE(loginFrom("127.0.0.3", kEmail, kPassword), 429);
        QCOMPARE(loginFrom("127.0.0.4", kEmail, kPassword), 200);
    }

    void theBearerSchemeIsCaseInsensitive() {
        const auto token = m_server->client().login(kEmail, kPassword)["accessToken"].get<std::string>();
        const auto anonymous = m_server->client();
        for (const std::string scheme : {"Bearer ", "bearer ", "BEARER "}) {
            QCOMPARE(anonymous.send("GET", "/api/v1/auth/me", {}, {{"Authorization", scheme + token}}).status, 200);
        }
        QCOMPARE(anonymous.send("GET", "/api/v1/auth/me", {}, {{"Authorization", "Basic " + token}}).status, 401);
    }

    void aSuccessfulLoginClearsTheCount() {
        auto client = m_server->client();
        for (int i = 0; i < AuthService::kMaxFailures - 1; ++i) {
            client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", "nope"}});
        }
        QCOMPARE(client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", kPassword}}).status, 200);
        for (int i = 0; i < AuthService::kMaxFailures - 1; ++i) {
            client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", "nope"}});
        }
        QCOMPARE(client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", kPassword}}).status, 200);
    }

    void badBodiesAreRefusedWithAMessage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("malformed") << "/api/v1/auth/login"
                                   << R"({"email": )" << 400 << "JSON";
        QTest::newRow("empty") << "/api/v1/auth/login"
                               << "" << 400 << "JSON";
        QTest::newRow("not an object") << "/api/v1/auth/login"
                                       << "[]" << 422 << "body";
        QTest::newRow("missing password") << "/api/v1/auth/login"
                                          << R"({"email": "a@b.c"})" << 422 << "password";
        QTest::newRow("number as email") << "/api/v1/auth/login"
                                         << R"({"email": 5, "password": "x"})" << 422 << "email";
        QTest::newRow("null refresh token") << "/api/v1/auth/refresh"
                                            << R"({"refreshToken": null})" << 422 << "refreshToken";
        QTest::newRow("unknown path") << "/api/v1/auth/nothing"
                                      << "{}" << 404 << "";
    }
    void badBodiesAreRefusedWithAMessage() {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        QFETCH(QString, mentions);
        const auto reply = m_server->client().send("POST", path.toStdString(), body.toStdString());
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.message().empty());
        QVERIFY2(QString::fromStdString(reply.message()).contains(mentions), reply.message().c_str());
    }

    void bodiesOverOneMebibyteAreRefused() {
        const nlohmann::json body = {{"email", "a@b.c"}, {"password", std::string(1024 * 1024, 'x')}};
        const std::string huge = body.dump();
        const auto reply = m_server->client().send("POST", "/api/v1/auth/login", huge);
        QCOMPARE(reply.status, 413);
        QVERIFY(!reply.message().empty());
        // The oversized attempt was not counted as a failed sign-in.
        auto client = m_server->client();
        QCOMPARE(client.post("/api/v1/auth/login", {{"email", kEmail}, {"password", kPassword}}).status, 200);
    }

    void theLogHasOneLinePerRequestAndNoSecrets() {
        auto client = m_server->client();
        const auto login = client.login(kEmail, kPassword);
        client.get("/api/v1/auth/me?token=" + login["refreshToken"].get<std::string>());
        // A line is written once its answer has gone out, so it may come a moment after the answer.
        QTRY_COMPARE(m_server->logLines().size(), std::size_t{2});
        const auto lines = m_server->logLines();
        // Each line is written by the thread that answered, so two quick requests may log in either order.
        const auto logged = [&lines](const char* request) {
            return std::any_of(lines.begin(), lines.end(), [request](const std::string& line) {
                return QString::fromStdString(line).contains(QLatin1String(request));
            });
        };
        QVERIFY2(logged("POST /api/v1/auth/login 200 "), lines[0].c_str());
        QVERIFY2(logged("GET /api/v1/auth/me?token 200 "), lines[1].c_str());
        for (const auto& line : lines) {
            QVERIFY(line.find(kPassword) == std::string::npos);
            QVERIFY(line.find(login["accessToken"].get<std::string>()) == std::string::npos);
            QVERIFY(line.find(login["refreshToken"].get<std::string>()) == std::string::npos);
        }
    }

    void theSigningKeyFileIsPrivate() {
        QFile file(m_server->tokenSecretPath());
        QVERIFY(file.exists());
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                        QFileDevice::WriteUser),
                 QFileDevice::Permissions{});
        QVERIFY(secret().size() >= 32);
    }
};

QTEST_GUILESS_MAIN(AuthTest)
#include "test_auth.moc"
