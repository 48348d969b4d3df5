/*
 * Starts a private dbus-daemon. start() writes a bus configuration into the temporary folder,
 * launches the daemon in the foreground with it, reads the address it prints on standard output,
 * and exports that address for the whole process. The destructor stops the daemon. Each failure
 * leaves a reason in m_failure and makes start() return false.
 */
#include "app/private_session_bus.h"

#include <QFile>
#include <QStandardPaths>

namespace {

// This one timeout is used both for waiting for the printed address and for the graceful stop in
// the destructor.
constexpr int kStartMilliseconds = 10000;

// A session bus anyone in the test may own names on, listening in the test's own folder, with no <servicedir>.
QByteArray configuration(const QString& folder) {
    return QByteArray(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)") +
           folder.toUtf8() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

} // namespace

PrivateSessionBus::PrivateSessionBus() = default;

PrivateSessionBus::~PrivateSessionBus() {
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // The daemon gets 10 s to exit after terminate; if it has not finished by then, it is
        // killed and waited for without a limit.
        if (!m_daemon.waitForFinished(kStartMilliseconds)) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }
}

bool PrivateSessionBus::start() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    const QString config = m_folder.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    // The check covers both cases: the file failing to open and write returning -1.
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration(m_folder.path())) < 0) {
        m_failure = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    file.close();
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    // --nofork keeps the daemon as the process QProcess tracks, and --print-address=1 sends the
    // bus address to standard output.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    // Each wait gives up after 10 s with no new output, which ends the loop with an empty
    // m_address. Partial lines are left until a whole line is ready.
    while (m_address.isEmpty() && m_daemon.waitForReadyRead(kStartMilliseconds)) {
        if (m_daemon.canReadLine())
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    if (m_address.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon did not start: ") + QString::fromUtf8(m_daemon.readAllStandardError());
        return false;
    }
    // The address is set for the whole process, so any later D-Bus connection goes to this bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    return true;
}
