#pragma once
// How the till reaches its receipt printer and how that printer prints: paper width, the character table it uses
// for Spanish text and "€", and whether a receipt follows every sale.

#include <QString>

#include <optional>

enum class PrinterConnection { none, usbDevice, network, cupsQueue };
enum class PaperWidth { mm58, mm80 };
// The printer's own tables for Spanish and the euro sign: PC858 (PC850 with "€") and Windows-1252.
enum class PrinterCodePage { pc858, wpc1252 };

struct PrinterNetworkAddress {
    QString host;
    quint16 port = 9100;

    friend bool operator==(const PrinterNetworkAddress&, const PrinterNetworkAddress&) = default;
};

struct ReceiptPrinterSettings {
    PrinterConnection connection = PrinterConnection::none;
    // The device file ("/dev/usb/lp0"), the network address ("192.168.1.50", "printer.local:9100", "[fd00::5]")
    // or the CUPS queue's name, as the connection says.
    QString address;
    PaperWidth paperWidth = PaperWidth::mm80;
    PrinterCodePage codePage = PrinterCodePage::pc858;
    bool printAfterSale = false;

    // Characters per line in the printer's font A: 32 on 58 mm paper, 48 on 80 mm.
    static int columns(PaperWidth width);
    static int millimetres(PaperWidth width);
    // "PC858", "WPC1252": the names the printer's manual and the settings use.
    static QString codePageName(PrinterCodePage codePage);
    static std::optional<PrinterCodePage> codePageNamed(const QString& name);
    // Host and port of a network address; port 9100 when none is given. None for a blank or malformed address.
    static std::optional<PrinterNetworkAddress> networkAddress(const QString& address);

    friend bool operator==(const ReceiptPrinterSettings&, const ReceiptPrinterSettings&) = default;
};
