#pragma once
// Lays a receipt out as the bytes of one ESC/POS print job for the printer's paper width and character table, in
// the current language: the seller's identity, the invoice's number and date, the lines, the VAT breakdown, the
// total, how it was paid and the change, the tax agency's QR code with its legend, and the cut.

#include "models/receipt/receipt_data.h"
#include "models/receipt/receipt_printer_settings.h"

#include <QByteArray>

class ReceiptLayout final {
public:
    ReceiptLayout() = delete;

    enum class Drawer { keepShut, open };

    // `Drawer::open` kicks the cash drawer first, so that it opens while the receipt prints.
    static QByteArray receipt(const ReceiptData& receipt, const ReceiptPrinterSettings& printer, Drawer drawer);
    // A short sample that shows the paper's columns and the table's accents and "€".
    static QByteArray testPage(const ReceiptPrinterSettings& printer);
    // Only the drawer kick, for opening the drawer by hand.
    static QByteArray drawerKick(const ReceiptPrinterSettings& printer);
    // "€12.50" from minor units, as the invoices print amounts.
    static QString money(qint64 minorUnits, const QString& currency);
    // A rate in basis points without trailing zeros, with the decimal sign of the language: "21", "10,5" or "10.5".
    static QString rate(qint64 basisPoints);
};
