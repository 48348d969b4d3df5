#pragma once
// Keeps the receipt printer's settings with the app's preferences in the secure store, one key each under
// "receipt_printer_". A value it does not know reads as the default. Store failures reach the caller.

#include "models/receipt/receipt_printer_settings.h"

#include <qcorotask.h>

class ReceiptPrinterSettingsManager final {
public:
    ReceiptPrinterSettingsManager() = delete;

    static QCoro::Task<> store(ReceiptPrinterSettings settings);
    static QCoro::Task<ReceiptPrinterSettings> load();
};
