#pragma once
// The till's receipt printer: prints receipts, the test page and opens the cash drawer through the printer set up in
// the settings, beside the sale and never blocking the UI. Jobs go out one at a time in the order they were asked
// for; each ends with a PrintOutcome, never an exception, and a failed job is only reported: the sale is kept.
// Owns the settings in use, which are stored before they are published.

#include "models/receipt/receipt_data.h"
#include "models/receipt/receipt_printer_settings.h"
#include "services/printer/print_outcome.h"
#include "services/printer/printer_transport.h"

#include <QByteArray>
#include <QObject>

#include <qcorotask.h>

#include <chrono>
#include <memory>

class ReceiptPrinter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReceiptPrinter)

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10'000};

    explicit ReceiptPrinter(std::chrono::milliseconds timeout = kDefaultTimeout, QObject* parent = nullptr);

    const ReceiptPrinterSettings& settings() const { return m_settings; }
    // Reads the stored settings; an unreadable store leaves the ones in use.
    QCoro::Task<> loadSettings();
    // Stores the settings, then uses and publishes them; a failed write changes nothing and reaches the caller.
    QCoro::Task<> applySettings(ReceiptPrinterSettings settings);

    // What follows a paid sale: its receipt when receipts are printed after each sale, and for cash the drawer
    // opens. Without a printer set up there is nothing to do, and that is no failure.
    QCoro::Task<PrintOutcome> afterSale(ReceiptData receipt);
    // A receipt printed again from the sale's details; the drawer stays shut.
    QCoro::Task<PrintOutcome> reprint(ReceiptData receipt);
    // The test page through the given settings, which need not be stored yet.
    QCoro::Task<PrintOutcome> testPrint(ReceiptPrinterSettings settings);
    QCoro::Task<PrintOutcome> openDrawer();

    // The transport the settings name, or none when they name no usable printer.
    static std::unique_ptr<PrinterTransport> transportFor(const ReceiptPrinterSettings& settings,
                                                          std::chrono::milliseconds timeout);

signals:
    void settingsChanged();
    // A job has ended and the next one in line may go.
    void turnEnded();

private:
    QCoro::Task<PrintOutcome> send(ReceiptPrinterSettings settings, QByteArray bytes);

    ReceiptPrinterSettings m_settings;
    std::chrono::milliseconds m_timeout;
    quint64 m_nextTurn = 0;
    quint64 m_turnServed = 0;
};
