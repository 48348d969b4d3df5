#include "l10n/app_localizations_resolver.h"
#include "printer/esc_pos_decoder.h"
#include "utils/receipt/receipt_layout.h"

#include <QTest>

Q_DECLARE_METATYPE(PrinterCodePage)
Q_DECLARE_METATYPE(PaperWidth)

namespace {

const QString kLongName = QStringLiteral("Tornillo hexagonal M8 × 40 de acero inoxidable con arandela");
const QString kQrUrl = QStringLiteral("https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR?nif=B12345674&"
                                      "numserie=T2026-000042&fecha=15-12-2026&importe=25.24");

ReceiptData spanishCashSale() {
    ReceiptData receipt;
    receipt.seller.legalName = QStringLiteral("Ferretería Muñoz e Hijos, S.L.");
    receipt.seller.taxId = QStringLiteral("B12345674");
    receipt.seller.street = QStringLiteral("Calle de la Constitución, 12");
    receipt.seller.postalCode = QStringLiteral("28013");
    receipt.seller.town = QStringLiteral("Madrid");
    receipt.seller.province = QStringLiteral("Madrid");
    receipt.kind = QStringLiteral("F2");
    receipt.number = QStringLiteral("T2026-000042");
    receipt.issuedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 20));
    receipt.lines = {{kLongName, 3, 125, 375},
                     {QStringLiteral("Cinta aislante española"), 1, 250, 250},
                     {QStringLiteral("Llave inglesa de 250 mm «Pingüino»"), 1, 1899, 1899}};
    receipt.vat = {{2100, 2086, 438}};
    receipt.total = 2524;
    receipt.paymentMethod = QStringLiteral("CASH");
    receipt.tendered = 3000;
    receipt.qrUrl = kQrUrl;
    return receipt;
}

ReceiptPrinterSettings printer(PaperWidth width, PrinterCodePage codePage) {
    ReceiptPrinterSettings settings;
    settings.paperWidth = width;
    settings.codePage = codePage;
    return settings;
}

// The line starting with `label` ends with `value` after spaces.
void checkPair(const DecodedJob& job, const QString& label, const QString& value) {
    const DecodedLine* line = job.lineStartingWith(label);
    QVERIFY2(line, qPrintable(label));
    QVERIFY2(line->text.endsWith(QLatin1Char(' ') + value), qPrintable(line->text));
}

} // namespace

class TestReceiptLayout final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void spanishReceiptInEveryTableAndWidth_data() {
        QTest::addColumn<PaperWidth>("width");
        QTest::addColumn<PrinterCodePage>("codePage");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("table");
        QTest::newRow("58 mm, PC858") << PaperWidth::mm58 << PrinterCodePage::pc858 << 32 << "IBM858";
        QTest::newRow("58 mm, WPC1252") << PaperWidth::mm58 << PrinterCodePage::wpc1252 << 32 << "CP1252";
        QTest::newRow("80 mm, PC858") << PaperWidth::mm80 << PrinterCodePage::pc858 << 48 << "IBM858";
        QTest::newRow("80 mm, WPC1252") << PaperWidth::mm80 << PrinterCodePage::wpc1252 << 48 << "CP1252";
    }
    void spanishReceiptInEveryTableAndWidth() {
        QFETCH(PaperWidth, width);
        QFETCH(PrinterCodePage, codePage);
        QFETCH(int, columns);
        QFETCH(QString, table);
        const DecodedJob job = EscPosDecoder::decode(
            ReceiptLayout::receipt(spanishCashSale(), printer(width, codePage), ReceiptLayout::Drawer::open));

        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QVERIFY(job.initialised);
        QCOMPARE(job.table, table);
        for (const DecodedLine& line : job.lines)
            QVERIFY2(line.columns <= (line.doubleSize ? columns / 2 : columns), qPrintable(line.text));

        const QStringList texts = job.texts();
        for (const QString& expected : {QStringLiteral("Ferretería Muñoz e Hijos, S.L."),
                                        QStringLiteral("NIF B12345674"), QStringLiteral("Calle de la Constitución, 12"),
                                        QStringLiteral("28013 Madrid"), QStringLiteral("Factura simplificada"),
                                        QStringLiteral("  3 x €1.25"), QStringLiteral("Precios con IVA incluido"),
                                        QStringLiteral("QR tributario:"), QStringLiteral("VERI*FACTU")})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        QVERIFY(job.lineStartingWith(QStringLiteral("Ferretería"))->bold);
        QCOMPARE(job.lineStartingWith(QStringLiteral("QR tributario:"))->alignment, 1);
        checkPair(job, QStringLiteral("Número"), QStringLiteral("T2026-000042"));
        checkPair(job, QStringLiteral("Fecha"), QStringLiteral("15/12/2026 10:20"));
        checkPair(job, QStringLiteral("Cinta aislante española"), QStringLiteral("€2.50"));
        checkPair(job, QStringLiteral("Llave inglesa de 250 mm"), QStringLiteral("€18.99"));
        checkPair(job, QStringLiteral("Base imponible 21 %"), QStringLiteral("€20.86"));
        checkPair(job, QStringLiteral("IVA 21 %"), QStringLiteral("€4.38"));
        checkPair(job, QStringLiteral("Total"), QStringLiteral("€25.24"));
        checkPair(job, QStringLiteral("Forma de pago"), QStringLiteral("Efectivo"));
        checkPair(job, QStringLiteral("Entregado"), QStringLiteral("€30.00"));
        checkPair(job, QStringLiteral("Cambio"), QStringLiteral("€4.76"));
        const DecodedLine* total = job.lineStartingWith(QStringLiteral("Total"));
        QVERIFY(total->bold && total->doubleSize);

        QCOMPARE(job.qrCodes.size(), 1);
        QCOMPARE(job.qrCodes.first().payload, kQrUrl.toUtf8());
        QCOMPARE(job.cuts, 1);
        QCOMPARE(job.drawerKicks, 1);
    }

    void longItemNameWrapsUnderItsAmount_data() {
        QTest::addColumn<PaperWidth>("width");
        QTest::newRow("58 mm") << PaperWidth::mm58;
        QTest::newRow("80 mm") << PaperWidth::mm80;
    }
    void longItemNameWrapsUnderItsAmount() {
        QFETCH(PaperWidth, width);
        const DecodedJob job = EscPosDecoder::decode(ReceiptLayout::receipt(
            spanishCashSale(), printer(width, PrinterCodePage::pc858), ReceiptLayout::Drawer::keepShut));
        const QStringList texts = job.texts();
        const qsizetype first = texts.indexOf(job.lineStartingWith(QStringLiteral("Tornillo"))->text);
        QVERIFY(texts.at(first).endsWith(QStringLiteral(" €3.75")));
        QStringList name{texts.at(first).chopped(QStringLiteral("€3.75").size()).trimmed()};
        for (qsizetype i = first + 1; !texts.at(i).startsWith(QStringLiteral("  3 x")); ++i)
            name.append(texts.at(i));
        QVERIFY(name.size() > 1);
        QCOMPARE(name.join(u' '), kLongName);
    }

    // Present: some line holds the text.
    void whatTheSaleDecides_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("card sale: no change") << "F2"
                                              << "CARD" << false << QStringList{"Factura simplificada", "Tarjeta"}
                                              << QStringList{"Entregado", "Cambio", "Factura"};
        QTest::newRow("full invoice names the buyer")
            << "F1"
            << "BANK_TRANSFER" << false << QStringList{"Factura", "Talleres Ibáñez", "B99999999", "Transferencia"}
            << QStringList{"Factura simplificada"};
        QTest::newRow("in English") << "F2"
                                    << "CASH" << true
                                    << QStringList{"Simplified invoice", "Tax base 21%", "VAT 21%", "Change",
                                                   "QR tributario:"}
                                    << QStringList{"Cambio"};
    }
    void whatTheSaleDecides() {
        QFETCH(QString, kind);
        QFETCH(QString, payment);
        QFETCH(bool, english);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        if (english)
            AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        ReceiptData receipt = spanishCashSale();
        receipt.kind = kind;
        receipt.paymentMethod = payment;
        if (payment != QStringLiteral("CASH"))
            receipt.tendered.reset();
        if (kind == QStringLiteral("F1"))
            receipt.buyer = ReceiptBuyer{QStringLiteral("Talleres Ibáñez"), QStringLiteral("B99999999")};
        const DecodedJob job = EscPosDecoder::decode(ReceiptLayout::receipt(
            receipt, printer(PaperWidth::mm80, PrinterCodePage::wpc1252), ReceiptLayout::Drawer::keepShut));
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QCOMPARE(job.drawerKicks, 0);
        const QStringList texts = job.texts();
        for (const QString& text : present)
            QVERIFY2(!texts.filter(text).isEmpty(), qPrintable(text));
        // Neither a line of its own nor the label of a pair.
        for (const QString& text : absent)
            QVERIFY2(!texts.contains(text) && !job.lineStartingWith(text + QStringLiteral("  ")), qPrintable(text));
    }

    void testPageShowsThePaperAndTheTable() {
        const DecodedJob job =
            EscPosDecoder::decode(ReceiptLayout::testPage(printer(PaperWidth::mm58, PrinterCodePage::wpc1252)));
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        const QString printed = job.texts().join(u' ');
        QVERIFY(printed.startsWith(QStringLiteral("Prueba de impresión Papel de 58 mm, 32 columnas, tabla WPC1252")));
        QVERIFY(printed.contains(QStringLiteral("pingüino, ¿qué?, ¡sí!: ÁÉÍÓÚ Ñ Ü €")));
        QCOMPARE(job.cuts, 1);
        QCOMPARE(job.drawerKicks, 0);
    }
};

QTEST_GUILESS_MAIN(TestReceiptLayout)
#include "test_receipt_layout.moc"
