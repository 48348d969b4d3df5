// Item codes read by GS1's rules on the till, as the backend reads them: check digits with GS1's worked examples,
// UPC-E, and which codes are GTINs, which have a wrong check digit and which are the shop's own.

#include "utils/helpers/gs1_code.h"

#include <QTest>

Q_DECLARE_METATYPE(Gs1Code::Kind)

class Gs1CodeTest final : public QObject {
    Q_OBJECT

private slots:
    void checkDigits_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("check");
        QTest::newRow("GS1's GTIN-13 example") << "629104150021" << 3;
        QTest::newRow("GS1's SSCC example") << "37610425002123456" << 9;
        QTest::newRow("UPC-A") << "03600029145" << 2;
        QTest::newRow("EAN-13") << "400638133393" << 1;
        QTest::newRow("EAN-8") << "9638507" << 4;
        QTest::newRow("GTIN-14") << "1001234567890" << 2;
        QTest::newRow("all zeros") << "0000000" << 0;
    }
    void checkDigits() {
        QFETCH(QString, digits);
        QFETCH(int, check);
        QCOMPARE(Gs1Code::checkDigit(digits), check);
    }

    // The check digit is carried over as it is.
    void upcEExpandsToItsUpcA_data() {
        QTest::addColumn<QString>("upcE");
        QTest::addColumn<QString>("upcA");
        QTest::newRow("last digit 0: manufacturer ends in 000") << "01234509"
                                                                << "012000003459";
        QTest::newRow("last digit 1") << "04252614"
                                      << "042100005264";
        QTest::newRow("last digit 2") << "11234529"
                                      << "112200003459";
        QTest::newRow("last digit 3: manufacturer ends in 00") << "01234539"
                                                               << "012300000459";
        QTest::newRow("last digit 4: manufacturer ends in 0") << "01234549"
                                                              << "012340000059";
        QTest::newRow("last digit 5 to 9: item 5 to 9") << "01234579"
                                                        << "012345000079";
    }
    void upcEExpandsToItsUpcA() {
        QFETCH(QString, upcE);
        QFETCH(QString, upcA);
        QCOMPARE(Gs1Code::expandUpcE(upcE), upcA);
    }

    void codesAreReadByTheirForm_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Gs1Code::Kind>("kind");
        QTest::addColumn<QString>("key");
        const auto gtin = Gs1Code::Kind::gtin;
        const auto own = Gs1Code::Kind::own;
        const auto wrong = Gs1Code::Kind::wrongCheckDigit;
        QTest::newRow("UPC-A") << "036000291452" << gtin << "00036000291452";
        QTest::newRow("UPC-A with a leading zero") << "0036000291452" << gtin << "00036000291452";
        QTest::newRow("GTIN-14 of that UPC-A") << "00036000291452" << gtin << "00036000291452";
        QTest::newRow("GS1's example") << "6291041500213" << gtin << "06291041500213";
        QTest::newRow("GTIN-14") << "10012345678902" << gtin << "10012345678902";
        QTest::newRow("EAN-8") << "96385074" << gtin << "00000096385074";
        QTest::newRow("UPC-E: wrong as EAN-8, right as UPC-E") << "04252614" << gtin << "00042100005264";
        QTest::newRow("right as EAN-8 and starting with 0: EAN-8") << "04252610" << gtin << "00000004252610";
        QTest::newRow("EAN-13, last digit miskeyed") << "8412345678901" << wrong << "";
        QTest::newRow("UPC-A, two digits swapped") << "036000921452" << wrong << "";
        QTest::newRow("GTIN-14, wrong") << "10012345678903" << wrong << "";
        QTest::newRow("8 digits, wrong as EAN-8 and UPC-E") << "04252615" << wrong << "";
        QTest::newRow("8 digits, wrong as EAN-8, no UPC-E number system") << "96385075" << wrong << "";
        QTest::newRow("the shop's short number") << "100" << own << "100";
        QTest::newRow("7 digits") << "0425261" << own << "0425261";
        QTest::newRow("9 digits") << "123456789" << own << "123456789";
        QTest::newRow("15 digits") << "123456789012345" << own << "123456789012345";
        QTest::newRow("letters") << "NGK-BR6ES" << own << "NGK-BR6ES";
        QTest::newRow("digits with a letter") << "400638133393X" << own << "400638133393X";
        QTest::newRow("other digits than ASCII")
            << QStringLiteral("٤٠٠٦٣٨١٣٣٣٩٣١") << own << QStringLiteral("٤٠٠٦٣٨١٣٣٣٩٣١");
    }
    void codesAreReadByTheirForm() {
        QFETCH(QString, code);
        QFETCH(Gs1Code::Kind, kind);
        QFETCH(QString, key);
        const Gs1Code::Reading reading = Gs1Code::read(code);
        QCOMPARE(reading.kind, kind);
        QCOMPARE(reading.key, key);
        QCOMPARE(Gs1Code::hasWrongCheckDigit(code), kind == Gs1Code::Kind::wrongCheckDigit);
    }
};

QTEST_APPLESS_MAIN(Gs1CodeTest)
#include "test_gs1_code.moc"
