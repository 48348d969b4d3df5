#include "models/receipt/receipt_printer_settings.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<PrinterNetworkAddress>)

class TestReceiptPrinterSettings final : public QObject {
    Q_OBJECT

private slots:
    void readsANetworkAddress_data() {
        using Address = std::optional<PrinterNetworkAddress>;
        QTest::addColumn<QString>("address");
        QTest::addColumn<Address>("expected");
        QTest::newRow("host alone takes 9100")
            << "192.168.1.50" << Address(PrinterNetworkAddress{"192.168.1.50", 9100});
        QTest::newRow("name and port") << " caja.local:9101 " << Address(PrinterNetworkAddress{"caja.local", 9101});
        QTest::newRow("IPv6 in brackets") << "[fd00::5]" << Address(PrinterNetworkAddress{"fd00::5", 9100});
        QTest::newRow("IPv6 with port") << "[fd00::5]:9100" << Address(PrinterNetworkAddress{"fd00::5", 9100});
        QTest::newRow("IPv6 without brackets") << "fd00::5" << Address();
        QTest::newRow("port out of range") << "caja:65536" << Address();
        QTest::newRow("port zero") << "caja:0" << Address();
        QTest::newRow("port not a number") << "caja:http" << Address();
        QTest::newRow("no host") << ":9100" << Address();
        QTest::newRow("blank") << "  " << Address();
        QTest::newRow("spaces inside") << "caja 1" << Address();
        QTest::newRow("unclosed bracket") << "[fd00::5" << Address();
        QTest::newRow("text after bracket") << "[fd00::5]9100" << Address();
    }
    void readsANetworkAddress() {
        QFETCH(QString, address);
        QFETCH(std::optional<PrinterNetworkAddress>, expected);
        QCOMPARE(ReceiptPrinterSettings::networkAddress(address), expected);
    }

    void namesTheCodePages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("codePage");
        QTest::newRow("PC858") << "PC858" << int(PrinterCodePage::pc858);
        QTest::newRow("lower case") << "wpc1252" << int(PrinterCodePage::wpc1252);
        QTest::newRow("unknown") << "UTF-8" << -1;
    }
    void namesTheCodePages() {
        QFETCH(QString, name);
        QFETCH(int, codePage);
        const std::optional<PrinterCodePage> named = ReceiptPrinterSettings::codePageNamed(name);
        QCOMPARE(named ? int(*named) : -1, codePage);
        if (named)
            QCOMPARE(ReceiptPrinterSettings::codePageName(*named), name.toUpper());
    }
};

QTEST_GUILESS_MAIN(TestReceiptPrinterSettings)
#include "test_receipt_printer_settings.moc"
