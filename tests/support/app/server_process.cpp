/*
 * Runs the server binary against a temporary data folder. The constructor sends the server's
 * standard error to server.log in that folder. start() launches `serve` on a system-chosen
 * loopback port and polls the log until it announces its URL. createUser() runs a separate
 * create-user command on the same folder, passing the password on standard input. Failures keep
 * the log or error text in m_failure.
 */
#include "app/server_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kStartMilliseconds = 20000;
// waitForFinished doubles as the 20 ms pause between log reads, and it ends the loop early if the
// server exits.
constexpr int kPollMilliseconds = 20;

QString serverBinary() {
    return QStringLiteral(TALLYVANE_SERVER_BINARY);
}

} // namespace

ServerProcess::ServerProcess() {
    // A file rather than a pipe: nobody drains a pipe during the test, and a full one would stall the server.
    m_process.setStandardErrorFile(logPath());
}

ServerProcess::~ServerProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kStartMilliseconds)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

bool ServerProcess::start() {
    // Port 0 makes the server pick a free port; the URL it prints afterwards is the only place the
    // chosen port is found.
    m_process.start(serverBinary(), {QStringLiteral("serve"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                     QStringLiteral("--data"), m_data.path()});
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QFile log(logPath());
    QDeadlineTimer deadline(kStartMilliseconds);
    while (!deadline.hasExpired() && !m_process.waitForFinished(kPollMilliseconds)) {
        // The log may not exist yet on the first polls, so opening it is retried on each turn.
        if (log.isOpen() || log.open(QIODevice::ReadOnly)) {
            const auto match = listening.match(QString::fromUtf8(log.readAll()));
            // Seeking back to the start means the next readAll rereads the whole log, so a line
            // that arrives in pieces is matched once it is complete.
            log.seek(0);
            if (match.hasMatch()) {
                m_baseUrl = match.captured(1);
                return true;
            }
        }
    }
    log.open(QIODevice::ReadOnly);
    m_failure = QStringLiteral("tallyvane-server did not start: ") + QString::fromUtf8(log.readAll());
    return false;
}

bool ServerProcess::createUser(const QString& email, const QString& password) {
    QProcess create;
    create.start(serverBinary(), {QStringLiteral("create-user"), QStringLiteral("--email"), email,
                                  QStringLiteral("--data"), m_data.path()});
    create.write(password.toUtf8());
    // Closing the write channel gives the command end of input after the password.
    create.closeWriteChannel();
    // A timeout and a non-zero exit code are both treated as failure.
    if (!create.waitForFinished(kStartMilliseconds) || create.exitCode() != 0) {
        m_failure = QStringLiteral("create-user failed: ") + QString::fromUtf8(create.readAllStandardError());
        return false;
    }
    return true;
}
