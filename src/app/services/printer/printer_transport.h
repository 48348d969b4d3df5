#pragma once
// The way one print job's bytes reach the printer: a device file, a TCP connection to port 9100 or a CUPS queue.
// A send never blocks the UI thread and ends within the transport's timeout, with the outcome as a value.

#include "services/printer/print_outcome.h"

#include <QByteArray>

#include <qcorotask.h>

class PrinterTransport {
public:
    virtual ~PrinterTransport() = default;
    virtual QCoro::Task<PrintOutcome> send(QByteArray bytes) = 0;
};
