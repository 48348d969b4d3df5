#include "printer/stand_in_printer.h"

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

StandInPrinter::StandInPrinter(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &StandInPrinter::acceptConnections);
}

StandInPrinter::~StandInPrinter() {
    closeDevice();
}

bool StandInPrinter::listen() {
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 StandInPrinter::port() const {
    return m_server->serverPort();
}

QString StandInPrinter::networkAddress() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

bool StandInPrinter::openDevice() {
    if (::mkfifo(devicePath().toLocal8Bit().constData(), 0600) != 0)
        return false;
    startReadingDevice();
    return m_deviceFd >= 0;
}

QString StandInPrinter::devicePath() const {
    return m_folder.filePath(QStringLiteral("lp0"));
}

void StandInPrinter::stopReadingDevice() {
    if (m_deviceNotifier)
        m_deviceNotifier->setEnabled(false);
}

void StandInPrinter::resumeReadingDevice() {
    if (m_deviceNotifier)
        m_deviceNotifier->setEnabled(true);
}

qsizetype StandInPrinter::deviceBytesWaiting() const {
    int waiting = 0;
    if (m_deviceFd < 0 || ::ioctl(m_deviceFd, FIONREAD, &waiting) != 0)
        return 0;
    return waiting;
}

QByteArray StandInPrinter::allBytes() const {
    QByteArray all;
    for (const QByteArray& job : m_jobs)
        all.append(job);
    return all + m_deviceJob;
}

bool StandInPrinter::waitForJobs(qsizetype count, int milliseconds) {
    return QTest::qWaitFor([&] { return m_jobs.size() >= count; }, milliseconds);
}

void StandInPrinter::acceptConnections() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [socket, received] { received->append(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, received] {
            received->append(socket->readAll());
            m_jobs.append(*received);
            socket->deleteLater();
        });
    }
}

void StandInPrinter::startReadingDevice() {
    // Not blocking, so that opening does not wait for a writer and reading never holds the test's event loop.
    m_deviceFd = ::open(devicePath().toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_deviceFd < 0)
        return;
    m_deviceNotifier = new QSocketNotifier(m_deviceFd, QSocketNotifier::Read, this);
    connect(m_deviceNotifier, &QSocketNotifier::activated, this, &StandInPrinter::readDevice);
}

void StandInPrinter::readDevice() {
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = ::read(m_deviceFd, buffer.data(), buffer.size());
        if (count > 0) {
            m_deviceJob.append(buffer.data(), count);
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        break;
    }
    // The writer closed the pipe: the job is whole. A pipe keeps reporting its end until opened anew.
    m_jobs.append(m_deviceJob);
    m_deviceJob.clear();
    closeDevice();
    startReadingDevice();
}

void StandInPrinter::closeDevice() {
    delete m_deviceNotifier;
    m_deviceNotifier = nullptr;
    if (m_deviceFd >= 0)
        ::close(m_deviceFd);
    m_deviceFd = -1;
}
