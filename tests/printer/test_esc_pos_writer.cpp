#include "printer/esc_pos_decoder.h"
#include "utils/receipt/code_page_encoder.h"
#include "utils/receipt/esc_pos_writer.h"

#include <QTest>

#include <qrencode.h>

Q_DECLARE_METATYPE(PrinterCodePage)
Q_DECLARE_METATYPE(PaperWidth)

namespace {

const QString kAeatUrl = QStringLiteral("https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR?nif=B12345674&"
                                        "numserie=T2026-000042&fecha=15-12-2026&importe=25.24");

DecodedJob printed(const EscPosWriter& writer) {
    return EscPosDecoder::decode(writer.bytes());
}

} // namespace

class TestEscPosWriter final : public QObject {
    Q_OBJECT

private slots:
    void encodesSpanishAndTheEuroInTheTable_data() {
        QTest::addColumn<PrinterCodePage>("codePage");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("PC858") << PrinterCodePage::pc858 << QByteArray("A\xa4o \xd5");
        QTest::newRow("WPC1252") << PrinterCodePage::wpc1252 << QByteArray("A\xf1o \x80");
    }
    void encodesSpanishAndTheEuroInTheTable() {
        QFETCH(PrinterCodePage, codePage);
        QFETCH(QByteArray, expected);
        QCOMPARE(CodePageEncoder(codePage).encode(QStringLiteral("Año €")), expected);

        const QString spanish = QStringLiteral("Camión, pingüino, ¿Señor?, ¡Olé! ÁÉÍÓÚ Ñ Ü 12,50 €");
        EscPosWriter writer(codePage, PaperWidth::mm80);
        writer.text(spanish);
        const DecodedJob job = printed(writer);
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QCOMPARE(job.texts().join(u' '), spanish);
    }

    void replacesWhatTheTableLacks_data() {
        QTest::addColumn<PrinterCodePage>("codePage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typographic marks, PC858")
            << PrinterCodePage::pc858 << QStringLiteral("“Tornillo” – 5…") << QStringLiteral("\"Tornillo\" - 5...");
        QTest::newRow("typographic marks are in WPC1252")
            << PrinterCodePage::wpc1252 << QStringLiteral("“Tornillo” – 5…") << QStringLiteral("“Tornillo” – 5…");
        QTest::newRow("accents the table lacks lose them")
            << PrinterCodePage::pc858 << QStringLiteral("Łódź, Čapek") << QStringLiteral("?ódz, Capek");
        QTest::newRow("ligature") << PrinterCodePage::wpc1252 << QStringLiteral("ﬁn") << QStringLiteral("fin");
        QTest::newRow("other scripts and emoji")
            << PrinterCodePage::pc858 << QStringLiteral("中文 🙂") << QStringLiteral("?? ?");
        QTest::newRow("a printer command inside a name")
            << PrinterCodePage::wpc1252 << QStringLiteral("Tornillo\x1bp0\x19\x1dV")
            << QStringLiteral("Tornillo p0  V");
    }
    void replacesWhatTheTableLacks() {
        QFETCH(PrinterCodePage, codePage);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        EscPosWriter writer(codePage, PaperWidth::mm80);
        writer.text(text);
        const DecodedJob job = printed(writer);
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QCOMPARE(job.texts(), QStringList{shown});
    }

    void wrapsBetweenWordsToThePaper_data() {
        QTest::addColumn<PaperWidth>("paperWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("58 mm") << PaperWidth::mm58 << 32;
        QTest::newRow("80 mm") << PaperWidth::mm80 << 48;
    }
    void wrapsBetweenWordsToThePaper() {
        QFETCH(PaperWidth, paperWidth);
        QFETCH(int, columns);
        const QString name = QStringLiteral("Tornillo hexagonal de acero inoxidable A2 con arandela y tuerca "
                                            "autoblocante para carpintería metálica exterior");
        EscPosWriter writer(PrinterCodePage::pc858, paperWidth);
        writer.text(name);
        const DecodedJob job = printed(writer);
        QVERIFY(job.lines.size() > 1);
        for (const DecodedLine& line : job.lines)
            QVERIFY2(line.columns <= columns, qPrintable(line.text));
        QCOMPARE(job.texts().join(u' '), name);
        for (qsizetype i = 0; i + 1 < job.lines.size(); ++i) {
            // No line could have taken the next word too.
            const QString nextWord = job.lines.at(i + 1).text.section(u' ', 0, 0);
            QVERIFY(job.lines.at(i).columns + 1 + nextWord.size() > columns);
        }
    }

    void breaksAWordLongerThanTheLine() {
        QCOMPARE(EscPosWriter::wrap("1234567890ABCDEF xy", 8), (QList<QByteArray>{"12345678", "90ABCDEF", "xy"}));
        QCOMPARE(EscPosWriter::wrap("", 8), QList<QByteArray>{""});
    }

    void putsTheAmountAtTheRightOfTheFirstLine() {
        EscPosWriter writer(PrinterCodePage::pc858, PaperWidth::mm58);
        writer.columns(QStringLiteral("Llave inglesa ajustable de 250 mm «Pingüino» cromada"),
                       QStringLiteral("€18.99"));
        const DecodedJob job = printed(writer);
        QCOMPARE(job.texts(), (QStringList{QStringLiteral("Llave inglesa ajustable   €18.99"),
                                           QStringLiteral("de 250 mm «Pingüino»"), QStringLiteral("cromada")}));
        QCOMPARE(job.lines.first().columns, 32);
    }

    void halvesTheColumnsAtDoubleSize() {
        EscPosWriter writer(PrinterCodePage::pc858, PaperWidth::mm58);
        writer.doubleSize(true).columns(QStringLiteral("Total"), QStringLiteral("€1,234.50"));
        const DecodedJob job = printed(writer);
        QCOMPARE(job.lines.size(), 1);
        QVERIFY(job.lines.first().doubleSize);
        QCOMPARE(job.lines.first().columns, 16);
    }

    void qrCodeIsModel2AtLevelMAndThirtyToFortyMillimetres_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("tax agency URL") << kAeatUrl.toUtf8();
        QTest::newRow("short") << QByteArray("https://example.org/t/1");
        QTest::newRow("long") << QByteArray(300, 'A');
    }
    void qrCodeIsModel2AtLevelMAndThirtyToFortyMillimetres() {
        QFETCH(QByteArray, payload);
        EscPosWriter writer(PrinterCodePage::pc858, PaperWidth::mm58);
        writer.qrCode(payload);
        const DecodedJob job = printed(writer);
        QVERIFY2(job.problems.isEmpty(), qPrintable(job.problems.join(u'\n')));
        QCOMPARE(job.qrCodes.size(), 1);
        const DecodedQr qr = job.qrCodes.first();
        QCOMPARE(qr.payload, payload);
        QCOMPARE(qr.model, 2);
        QCOMPARE(qr.errorCorrection, int('1'));
        // The printer picks the smallest version that holds the payload, as libqrencode does; 8 dots a millimetre.
        QRcode* symbol =
            QRcode_encodeData(static_cast<int>(payload.size()),
                              reinterpret_cast<const unsigned char*>(payload.constData()), 0, QR_ECLEVEL_M);
        QVERIFY(symbol);
        const double side = symbol->width * qr.moduleSize / 8.0;
        QRcode_free(symbol);
        QVERIFY2(side >= 30.0 && side <= 40.0, qPrintable(QString::number(side)));
    }

    void startsWithTheTableAndEndsWithCutAndDrawer_data() {
        QTest::addColumn<PrinterCodePage>("codePage");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("PC858") << PrinterCodePage::pc858 << QByteArray("\x1b@\x1bR\x00\x1bt\x13", 8);
        QTest::newRow("WPC1252") << PrinterCodePage::wpc1252 << QByteArray("\x1b@\x1bR\x00\x1bt\x10", 8);
    }
    void startsWithTheTableAndEndsWithCutAndDrawer() {
        QFETCH(PrinterCodePage, codePage);
        QFETCH(QByteArray, start);
        EscPosWriter writer(codePage, PaperWidth::mm80);
        QCOMPARE(writer.bytes(), start);
        writer.cut().kickDrawer();
        QCOMPARE(writer.bytes().mid(start.size()), QByteArray("\x1dVB\x00\x1bp\x00\x19\xfa", 9));
        const DecodedJob job = printed(writer);
        QCOMPARE(job.cuts, 1);
        QCOMPARE(job.drawerKicks, 1);
    }
};

QTEST_GUILESS_MAIN(TestEscPosWriter)
#include "test_esc_pos_writer.moc"
