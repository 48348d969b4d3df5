#pragma once
// A D-Bus session bus of the test's own: a dbus-daemon with no service directories, so nothing on it can be started
// on demand (no keyring daemon, whatever the machine has installed). DBUS_SESSION_BUS_ADDRESS points at it from
// start() on; start it before anything in the process talks to the session bus. Stopped when it goes.
//
//     PrivateSessionBus bus;
//     if (!bus.start())
//         QSKIP(qPrintable(bus.failure()));

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrivateSessionBus final {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // False with failure() when no dbus-daemon can be started here.
    bool start();

    QString address() const { return m_address; }
    QString failure() const { return m_failure; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_failure;
};
