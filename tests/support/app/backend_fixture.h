#pragma once
// Everything a client test needs, undone when it goes: a fake backend the base URL points at, an in-memory secure
// store installed as the platform's, a recording message anchor, a fresh state registry and no till journal files left
// from before; the token clock is back to the real one afterwards.
//
//     BackendFixture fixture;
//     fixture.backend().on("GET", "/clients", FakeResponse::json(200, "[]"));
//     const ApiResponse response = QCoro::waitFor(ApiClient::instance().get("/clients"));

#include "app/fake_backend.h"
#include "app/fake_secure_store.h"
#include "app/recording_message_anchor.h"

#include <QTemporaryDir>

#include <chrono>

class BackendFixture final {
public:
    BackendFixture();
    ~BackendFixture();
    BackendFixture(const BackendFixture&) = delete;
    BackendFixture& operator=(const BackendFixture&) = delete;

    FakeBackend& backend() { return m_backend; }
    FakeSecureStore& store() { return m_store; }
    RecordingMessageAnchor& messages() { return m_messages; }

    // A signed-in session in the store: an access token valid for an hour, a refresh token and the user id.
    void storeSession(const QString& refreshToken = QStringLiteral("refresh-1"),
                      const QString& userId = QStringLiteral("u1"));
    QString accessToken() const { return m_accessToken; }
    // Opens the registry's till journal on a file of its own in a temporary folder, with waits between attempts of
    // `retryWait` (at most twice that).
    void openJournal(std::chrono::milliseconds retryWait = std::chrono::milliseconds(20));
    QString journalPath() const;

private:
    FakeBackend m_backend;
    FakeSecureStore m_store;
    RecordingMessageAnchor m_messages;
    QString m_accessToken;
    QTemporaryDir m_journalFolder;
};
