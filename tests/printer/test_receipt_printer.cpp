#include "l10n/app_localizations_resolver.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "printer/esc_pos_decoder.h"
#include "printer/stand_in_printer.h"
#include "services/printer/receipt_printer.h"
#include "services/printer/receipt_printer_settings_manager.h"
#include "utils/receipt/receipt_layout.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <qcorotask.h>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

ReceiptData sale(const QString& paymentMethod) {
    ReceiptData receipt;
    receipt.seller.legalName = QStringLiteral("Ferretería Muñoz e Hijos, S.L.");
    receipt.seller.taxId = QStringLiteral("B12345674");
    receipt.number = QStringLiteral("T2026-000042");
    receipt.issuedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 20));
    receipt.lines = {{QStringLiteral("Cinta aislante española"), 2, 250, 500}};
    receipt.vat = {{2100, 413, 87}};
    receipt.total = 500;
    receipt.paymentMethod = paymentMethod;
    if (paymentMethod == QStringLiteral("CASH"))
        receipt.tendered = 1000;
    receipt.qrUrl = QStringLiteral("https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR?nif=B12345674&"
                                   "numserie=T2026-000042&fecha=15-12-2026&importe=5.00");
    return receipt;
}

ReceiptPrinterSettings settingsFor(PrinterConnection connection, const QString& address, bool printAfterSale = true) {
    ReceiptPrinterSettings settings;
    settings.connection = connection;
    settings.address = address;
    settings.paperWidth = PaperWidth::mm58;
    settings.printAfterSale = printAfterSale;
    return settings;
}

quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

void applyAt(ReceiptPrinter& printer, const ReceiptPrinterSettings& settings) {
    QCoro::waitFor(printer.applySettings(settings));
}

} // namespace

class TestReceiptPrinter final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        PlatformServices::reset();
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
    }

    void whatFollowsASale_data() {
        QTest::addColumn<bool>("printAfterSale");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("drawerKicks");
        QTest::addColumn<bool>("receipt");
        QTest::newRow("cash, receipts on") << true << "CASH" << 1 << 1 << true;
        QTest::newRow("card, receipts on") << true << "CARD" << 1 << 0 << true;
        QTest::newRow("cash, receipts off") << false << "CASH" << 1 << 1 << false;
        QTest::newRow("card, receipts off") << false << "CARD" << 0 << 0 << false;
    }
    void whatFollowsASale() {
        QFETCH(bool, printAfterSale);
        QFETCH(QString, payment);
        QFETCH(int, jobs);
        QFETCH(int, drawerKicks);
        QFETCH(bool, receipt);
        StandInPrinter standIn;
        QVERIFY(standIn.listen());
        ReceiptPrinter printer;
        applyAt(printer, settingsFor(PrinterConnection::network, standIn.networkAddress(), printAfterSale));

        const PrintOutcome outcome = QCoro::waitFor(printer.afterSale(sale(payment)));
        QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
        if (jobs == 0) {
            QCoreApplication::processEvents();
            QVERIFY(standIn.jobs().isEmpty());
            return;
        }
        QVERIFY(standIn.waitForJobs(jobs));
        const DecodedJob job = EscPosDecoder::decode(standIn.jobs().first());
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QCOMPARE(job.drawerKicks, drawerKicks);
        QCOMPARE(job.texts().contains(QStringLiteral("Factura simplificada")), receipt);
        QCOMPARE(job.cuts, receipt ? 1 : 0);
        if (receipt) {
            QCOMPARE(job.qrCodes.size(), 1);
            QVERIFY(job.lineStartingWith(QStringLiteral("Cinta aislante española")));
        }
    }

    void withoutAPrinterASaleAsksNothing() {
        ReceiptPrinter printer;
        QVERIFY(QCoro::waitFor(printer.afterSale(sale(QStringLiteral("CASH")))).ok());
    }

    void reprintKeepsTheDrawerShutAndTheButtonOpensIt() {
        StandInPrinter standIn;
        QVERIFY(standIn.listen());
        ReceiptPrinter printer;
        applyAt(printer, settingsFor(PrinterConnection::network, standIn.networkAddress()));

        QVERIFY(QCoro::waitFor(printer.reprint(sale(QStringLiteral("CASH")))).ok());
        QVERIFY(QCoro::waitFor(printer.openDrawer()).ok());
        QVERIFY(standIn.waitForJobs(2));
        const DecodedJob reprinted = EscPosDecoder::decode(standIn.jobs().at(0));
        QCOMPARE(reprinted.drawerKicks, 0);
        QVERIFY(reprinted.texts().contains(QStringLiteral("Factura simplificada")));
        const DecodedJob drawer = EscPosDecoder::decode(standIn.jobs().at(1));
        QCOMPARE(drawer.drawerKicks, 1);
        QVERIFY(drawer.lines.isEmpty());
        QCOMPARE(drawer.cuts, 0);
    }

    void testPrintThroughTheDeviceFile() {
        StandInPrinter standIn;
        QVERIFY(standIn.openDevice());
        ReceiptPrinter printer;
        const PrintOutcome outcome =
            QCoro::waitFor(printer.testPrint(settingsFor(PrinterConnection::usbDevice, standIn.devicePath())));
        QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
        QVERIFY(standIn.waitForJobs(1));
        const DecodedJob job = EscPosDecoder::decode(standIn.jobs().first());
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QVERIFY(job.texts().join(u' ').contains(QStringLiteral("Papel de 58 mm, 32 columnas, tabla PC858")));
        QVERIFY(job.texts().join(u' ').contains(QStringLiteral("¿qué?, ¡sí!: ÁÉÍÓÚ Ñ Ü €")));
        QCOMPARE(job.cuts, 1);
    }

    void failuresInPlainWords_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<PrintOutcome::Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("none set up") << "none" << PrintOutcome::Failure::notSetUp
                                     << "No hay ninguna impresora de tickets configurada.";
        QTest::newRow("malformed address") << "bad address" << PrintOutcome::Failure::badAddress
                                           << "La dirección de impresora «impresora:99999» no es válida.";
        QTest::newRow("network printer refuses")
            << "refusing" << PrintOutcome::Failure::refused
            << "La impresora %1 ha rechazado la conexión. Compruebe que está encendida y que la dirección es correcta.";
        QTest::newRow("no device file") << "missing device" << PrintOutcome::Failure::notFound
                                        << "No se encuentra la impresora %1. Compruebe que está conectada y encendida.";
        QTest::newRow("device nobody reads") << "switched off" << PrintOutcome::Failure::notFound
                                             << "No se encuentra la impresora %1. Compruebe que está conectada y "
                                                "encendida.";
        QTest::newRow("ordinary file") << "ordinary file" << PrintOutcome::Failure::notAPrinter
                                       << "%1 no es una impresora.";
        QTest::newRow("CUPS not answering") << "cups" << PrintOutcome::Failure::queueFailed
                                            << "La cola de impresión «tickets» no ha aceptado el ticket: ";
    }
    void failuresInPlainWords() {
        QFETCH(QString, printer);
        QFETCH(PrintOutcome::Failure, failure);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString device = folder.filePath(QStringLiteral("lp0"));
        ReceiptPrinterSettings settings = settingsFor(PrinterConnection::usbDevice, device);
        QString where = device;
        if (printer == QStringLiteral("none")) {
            settings.connection = PrinterConnection::none;
        } else if (printer == QStringLiteral("bad address")) {
            settings = settingsFor(PrinterConnection::network, QStringLiteral("impresora:99999"));
        } else if (printer == QStringLiteral("refusing")) {
            where = QStringLiteral("127.0.0.1:%1").arg(closedPort());
            settings = settingsFor(PrinterConnection::network, where);
        } else if (printer == QStringLiteral("switched off")) {
            QCOMPARE(::mkfifo(device.toLocal8Bit().constData(), 0600), 0);
        } else if (printer == QStringLiteral("ordinary file")) {
            QFile file(device);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("notes kept here");
        } else if (printer == QStringLiteral("cups")) {
            qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(closedPort()).toLatin1());
            settings = settingsFor(PrinterConnection::cupsQueue, QStringLiteral("tickets"));
        }

        ReceiptPrinter receiptPrinter;
        const PrintOutcome outcome = QCoro::waitFor(receiptPrinter.testPrint(settings));
        qunsetenv("CUPS_SERVER");
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.failure(), failure);
        if (message.endsWith(u' '))
            QVERIFY2(outcome.message().startsWith(message) && outcome.message().size() > message.size(),
                     qPrintable(outcome.message()));
        else
            QCOMPARE(outcome.message(), message.contains(QStringLiteral("%1")) ? message.arg(where) : message);
        if (printer == QStringLiteral("ordinary file")) {
            QFile file(device);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("notes kept here"));
        }
    }

    void failureFollowsTheLanguage() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        const QString where = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        ReceiptPrinter printer;
        const PrintOutcome outcome = QCoro::waitFor(printer.testPrint(settingsFor(PrinterConnection::network, where)));
        QCOMPARE(outcome.message(),
                 QStringLiteral("The printer %1 refused the connection. Check that it is switched on "
                                "and that the address is right.")
                     .arg(where));
    }

    void deviceThatStopsTakingBytesTimesOut() {
        StandInPrinter standIn;
        QVERIFY(standIn.openDevice());
        standIn.stopReadingDevice();
        ReceiptPrinter printer(300ms);
        applyAt(printer, settingsFor(PrinterConnection::usbDevice, standIn.devicePath()));
        ReceiptData longReceipt = sale(QStringLiteral("CARD"));
        // More than a pipe holds.
        for (int i = 0; i < 3000; ++i)
            longReceipt.lines.append({QStringLiteral("Arandela %1").arg(i), 1, 5, 5});

        const PrintOutcome outcome = QCoro::waitFor(printer.reprint(longReceipt));
        QCOMPARE(outcome.failure(), PrintOutcome::Failure::timedOut);
        QCOMPARE(outcome.message(),
                 QStringLiteral("La impresora %1 no ha respondido en 1 segundo.").arg(standIn.devicePath()));
    }

    void jobsGoOutOneAfterTheOther() {
        StandInPrinter standIn;
        QVERIFY(standIn.openDevice());
        standIn.stopReadingDevice();
        ReceiptPrinter printer;
        const ReceiptPrinterSettings settings = settingsFor(PrinterConnection::usbDevice, standIn.devicePath());
        applyAt(printer, settings);
        ReceiptData longReceipt = sale(QStringLiteral("CARD"));
        for (int i = 0; i < 3000; ++i)
            longReceipt.lines.append({QStringLiteral("Arandela %1").arg(i), 1, 5, 5});

        // The first job fills the device; the drawer kick asked meanwhile must wait for it, not slip in.
        QCoro::Task<PrintOutcome> first = printer.reprint(longReceipt);
        QCoro::Task<PrintOutcome> second = printer.openDrawer();
        QTRY_VERIFY(standIn.deviceBytesWaiting() >= 60000);
        standIn.resumeReadingDevice();
        QVERIFY(QCoro::waitFor(std::move(first)).ok());
        QVERIFY(QCoro::waitFor(std::move(second)).ok());
        const QByteArray expected = ReceiptLayout::receipt(longReceipt, settings, ReceiptLayout::Drawer::keepShut) +
                                    ReceiptLayout::drawerKick(settings);
        QTRY_COMPARE(standIn.allBytes().size(), expected.size());
        QCOMPARE(standIn.allBytes(), expected);
    }

    void settingsAreStoredAndReadBack() {
        ReceiptPrinterSettings settings = settingsFor(PrinterConnection::cupsQueue, QStringLiteral(" tickets "), true);
        settings.codePage = PrinterCodePage::wpc1252;
        ReceiptPrinter printer;
        QSignalSpy changed(&printer, &ReceiptPrinter::settingsChanged);
        applyAt(printer, settings);
        QCOMPARE(changed.size(), 1);

        ReceiptPrinter later;
        QCoro::waitFor(later.loadSettings());
        settings.address = QStringLiteral("tickets");
        QCOMPARE(later.settings(), settings);

        QCoro::waitFor(PlatformServices::secureStore().write(QStringLiteral("receipt_printer_code_page"),
                                                             QStringLiteral("UTF-8")));
        QCoro::waitFor(PlatformServices::secureStore().write(QStringLiteral("receipt_printer_connection"),
                                                             QStringLiteral("bluetooth")));
        QCoro::waitFor(later.loadSettings());
        QCOMPARE(later.settings().codePage, PrinterCodePage::pc858);
        QCOMPARE(later.settings().connection, PrinterConnection::none);
    }
};

QTEST_GUILESS_MAIN(TestReceiptPrinter)
#include "test_receipt_printer.moc"
