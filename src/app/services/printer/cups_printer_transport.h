#pragma once
// Sends a print job to a CUPS queue as raw data through libcups, so that CUPS passes the ESC/POS bytes to the printer
// untouched. libcups blocks, so the job runs on a thread of its own.

#include "services/printer/printer_transport.h"

#include <QString>

class CupsPrinterTransport final : public PrinterTransport {
public:
    explicit CupsPrinterTransport(QString queue);

    QCoro::Task<PrintOutcome> send(QByteArray bytes) override;

private:
    QString m_queue;
};
