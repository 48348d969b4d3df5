#include "cli/serve_command.h"

#include "cli/argument_list.h"
#include "cli/storage_options.h"
#include "cli/usage_error.h"
#include "http/api_server.h"

#include <QDir>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

QString ServeCommand::help() {
    return QStringLiteral(
        "Usage: tallyvane-server serve [--listen HOST:PORT] [--data DIR] [--db URL] [--token-secret-file PATH]\n"
        "                              [--threads N] [--tls-cert FILE --tls-key FILE] [--allowed-host NAMES]\n"
        "                              [--aeat-settings FILE]\n"
        "\n"
        "Runs the backend in the foreground until interrupted (SIGINT or SIGTERM).\n"
        "\n"
        "  --listen HOST:PORT        address to listen on (default 127.0.0.1:8787; port 0 picks a free one)\n"
        "  --data DIR                data folder (default: the user's data folder for tallyvane-server)\n"
        "  --db URL                  sqlite:PATH (default: tallyvane.db in the data folder) or\n"
        "                            postgres:CONNINFO (libpq key=value pairs, e.g. 'host=db dbname=tallyvane')\n"
        "  --token-secret-file PATH  key that signs access tokens, created (mode 0600) when missing;\n"
        "                            share it between processes that serve one database; a new key ends\n"
        "                            every session at the next start\n"
        "                            (default: token-secret in the data folder)\n"
        "  --threads N               request threads (default: 8, or the CPUs less one when more);\n"
        "                            a kept-alive connection holds one while it is open\n"
        "  --tls-cert FILE           serve HTTPS with this PEM certificate (chain included) ...\n"
        "  --tls-key FILE            ... and its PEM private key\n"
        "  --allowed-host NAMES      comma-separated host names the tills reach the server by; requests\n"
        "                            naming another host are refused (localhost and IP addresses always pass)\n"
        "  --aeat-settings FILE      sending the billing records to the AEAT: an INI file with an [aeat] group\n"
        "                            (sending, endpoint, certificate, password_file or password_env; see\n"
        "                            docs/operations.md) (default: aeat.ini in the data folder; without it,\n"
        "                            records are kept and not sent)\n");
}

std::pair<QString, int> ServeCommand::parseListen(const QString& text) {
    const auto colon = text.lastIndexOf(QLatin1Char(':'));
    bool valid = false;
    const int port = colon < 0 ? -1 : text.mid(colon + 1).toInt(&valid);
    auto host = colon < 0 ? QString() : text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
    }
    if (!valid || port < 0 || port > 65535 || host.isEmpty()) {
        throw UsageError("--listen must be HOST:PORT, not '" + text.toStdString() + "'");
    }
    return {host, port};
}

int ServeCommand::parseThreads(const QString& text) {
    bool valid = false;
    const int threads = text.toInt(&valid);
    if (!valid || threads < 1 || threads > kMaxThreads) {
        throw UsageError("--threads must be a number from 1 to " + std::to_string(kMaxThreads) + ", not '" +
                         text.toStdString() + "'");
    }
    return threads;
}

int ServeCommand::run(const QStringList& arguments) {
    const ArgumentList args(arguments,
                            {QStringLiteral("listen"), QStringLiteral("data"), QStringLiteral("db"),
                             QStringLiteral("token-secret-file"), QStringLiteral("threads"), QStringLiteral("tls-cert"),
                             QStringLiteral("tls-key"), QStringLiteral("allowed-host"),
                             QStringLiteral("aeat-settings")},
                            {});
    if (args.has(QStringLiteral("help"))) {
        std::fputs(help().toUtf8().constData(), stdout);
        return 0;
    }
    const auto [host, port] =
        parseListen(args.value(QStringLiteral("listen")).value_or(QStringLiteral("127.0.0.1:8787")));
    const auto threadOption = args.value(QStringLiteral("threads"));
    const int threads = threadOption ? parseThreads(*threadOption) : 0;
    const auto certificate = args.value(QStringLiteral("tls-cert")).value_or(QString());
    const auto key = args.value(QStringLiteral("tls-key")).value_or(QString());
    if (certificate.isEmpty() != key.isEmpty()) {
        throw UsageError("--tls-cert and --tls-key go together");
    }
    const auto storage = StorageOptions::resolve(args);

    // Signals are taken by one waiting thread, which stops the server; every other thread has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServerConfig config;
    config.listenHost = host;
    config.listenPort = port;
    config.database = storage.database;
    config.tokenSecretPath = args.value(QStringLiteral("token-secret-file")).value_or(storage.tokenSecretPath);
    config.threads = threads;
    config.tlsCertificatePath = certificate;
    config.tlsKeyPath = key;
    config.aeat = AeatSettings::read(args.value(QStringLiteral("aeat-settings"))
                                         .value_or(QDir(storage.dataDir).filePath(QStringLiteral("aeat.ini"))));
    config.allowedHosts =
        args.value(QStringLiteral("allowed-host")).value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    ApiServer server(config);
    const int boundPort = server.bind();
    std::fprintf(stderr, "tallyvane-server listening on %s://%s:%d/api/v1\n", certificate.isEmpty() ? "http" : "https",
                 host.toUtf8().constData(), boundPort);
    std::fprintf(stderr, "billing records: %s\n",
                 config.aeat.sending ? ("sent to " + config.aeat.endpoint.toStdString()).c_str()
                                     : "kept, not sent to the AEAT (sending is off)");

    std::thread waiter([&server, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool served = server.serve();
    if (!served) {
        // Wakes the waiting thread, which is the only one that takes the signal.
        ::kill(::getpid(), SIGTERM);
    }
    waiter.join();
    return served ? 0 : 1;
}
