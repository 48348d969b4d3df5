#pragma once
// Everything a server instance is started with: where it listens, where its data and signing key live, and the
// seams that tests replace (clock, password cost, log sink).

#include "aeat/aeat_settings.h"
#include "auth/clock.h"
#include "auth/password_hasher.h"
#include "http/http_limits.h"
#include "store/database_url.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct ServerConfig {
    QString listenHost = QStringLiteral("127.0.0.1");
    // Names the Host header may give besides "localhost" and addresses (the name tills reach the server by).
    QStringList allowedHosts;
    int listenPort = 8787;
    DatabaseUrl database;
    QString tokenSecretPath;
    // PEM files; HTTPS when both are set, plain HTTP when neither is.
    QString tlsCertificatePath;
    QString tlsKeyPath;
    PasswordHasher::Cost passwordCost = PasswordHasher::Cost::interactive();
    std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    // Receives one line per request and per internal failure; standard error when empty.
    std::function<void(const std::string&)> logSink;
    // Request threads; 0 keeps the HTTP library's default.
    int threads = 0;
    HttpLimits limits;
    // Invoice PDFs rendered at once (0: half the processors, at least one), how long a request waits for its turn
    // and then for its render before it is told to come back (the render goes on and its document is kept). The
    // largest invoice a sale may print takes about 1.4 s on two busy processors: a user waits for at most one such
    // render of each user ahead, and every invoice is rendered within the limit unless the machine is overloaded.
    std::ptrdiff_t pdfRenderSlots = 0;
    std::chrono::milliseconds pdfRenderWait{2500};
    std::chrono::milliseconds pdfRenderLimit{3000};
    // How often expired sign-in records, sessions and kept answers are deleted.
    std::chrono::milliseconds purgeInterval{std::chrono::minutes(10)};
    // IANA id given to workshops created without a time zone; empty for the machine's own zone.
    QString defaultTimeZone;
    // Sending the billing records to the tax agency, and how often the sender looks for new records while it has
    // none due.
    AeatSettings aeat;
    std::chrono::milliseconds aeatPollInterval{std::chrono::seconds(10)};
};
