#pragma once
// Sends a print job to a printer that the system shows as a device file (a USB printer's /dev/usb/lp0). Only a
// character device or a pipe is written to: a path that names an ordinary file is refused and left as it was.

#include "services/printer/printer_transport.h"

#include <QString>

#include <chrono>

class DeviceFileTransport final : public PrinterTransport {
public:
    DeviceFileTransport(QString path, std::chrono::milliseconds timeout);

    QCoro::Task<PrintOutcome> send(QByteArray bytes) override;

private:
    QString m_path;
    std::chrono::milliseconds m_timeout;
};
