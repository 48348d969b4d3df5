#pragma once
// Sends a print job to a network printer's raw port (9100): connect, write every byte, close. Each step has the
// transport's timeout, so a printer that is off or unplugged ends the job with a failure instead of holding it.

#include "models/receipt/receipt_printer_settings.h"
#include "services/printer/printer_transport.h"

#include <chrono>

class QTcpSocket;

class TcpPrinterTransport final : public PrinterTransport {
public:
    TcpPrinterTransport(PrinterNetworkAddress address, std::chrono::milliseconds timeout);

    QCoro::Task<PrintOutcome> send(QByteArray bytes) override;

private:
    PrintOutcome failure(const QTcpSocket& socket) const;
    QString where() const;

    PrinterNetworkAddress m_address;
    std::chrono::milliseconds m_timeout;
};
