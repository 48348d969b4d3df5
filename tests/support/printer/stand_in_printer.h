#pragma once
// A receipt printer for the tests, on this machine only: a raw TCP port on 127.0.0.1 and a named pipe that stands for
// the printer's device file. Each connection, or each time the pipe's writer closes it, is one job; the jobs are
// kept as received, to be read back with EscPosDecoder.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QSocketNotifier;
class QTcpServer;

class StandInPrinter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StandInPrinter)

public:
    explicit StandInPrinter(QObject* parent = nullptr);
    ~StandInPrinter() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    quint16 port() const;
    QString networkAddress() const;

    // Makes the device file and starts reading it.
    bool openDevice();
    QString devicePath() const;
    // A device that stops taking bytes, as a printer out of paper does, and takes them again.
    void stopReadingDevice();
    void resumeReadingDevice();
    // Bytes written to the device and not yet taken.
    qsizetype deviceBytesWaiting() const;

    const QList<QByteArray>& jobs() const { return m_jobs; }
    // Every job's bytes one after the other, with those of a job still arriving.
    QByteArray allBytes() const;
    // Runs the event loop until this many jobs have ended or the time is up.
    bool waitForJobs(qsizetype count, int milliseconds = 5000);

private:
    void acceptConnections();
    void startReadingDevice();
    void readDevice();
    void closeDevice();

    QTemporaryDir m_folder;
    QTcpServer* m_server = nullptr;
    int m_deviceFd = -1;
    QSocketNotifier* m_deviceNotifier = nullptr;
    QByteArray m_deviceJob;
    QList<QByteArray> m_jobs;
};
