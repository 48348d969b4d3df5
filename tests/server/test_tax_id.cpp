// Spanish tax ids: the three kinds with their control characters, how people write them, and the faults a typing
// slip makes.
#include "store/tax_id.h"

#include <QtTest>

class TaxIdTest final : public QObject {
    Q_OBJECT

private slots:
    void taxIdsAreCheckedByTheirControlCharacter_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("fault"); // empty when valid
        QTest::newRow("DNI") << "12345678Z"
                             << "12345678Z"
                             << "";
        QTest::newRow("DNI with leading zeros") << "00000000T"
                                                << "00000000T"
                                                << "";
        QTest::newRow("DNI with a wrong letter") << "12345678A"
                                                 << "12345678A"
                                                 << "wrong control letter";
        QTest::newRow("DNI written loosely") << " 12.345.678-z "
                                             << "12345678Z"
                                             << "";
        QTest::newRow("NIE X") << "X1234567L"
                               << "X1234567L"
                               << "";
        QTest::newRow("NIE Y") << "Y1234567X"
                               << "Y1234567X"
                               << "";
        QTest::newRow("NIE Z") << "z-9999999-h"
                               << "Z9999999H"
                               << "";
        QTest::newRow("NIE with a wrong letter") << "X1234567M"
                                                 << "X1234567M"
                                                 << "wrong control letter";
        QTest::newRow("CIF of a limited company") << "B12345674"
                                                  << "B12345674"
                                                  << "";
        QTest::newRow("CIF with a wrong digit") << "B12345678"
                                                << "B12345678"
                                                << "wrong control character";
        QTest::newRow("CIF of a company ending in a letter") << "B1234567D"
                                                             << "B1234567D"
                                                             << "wrong control character";
        QTest::newRow("CIF of a public body") << "Q2826000H"
                                              << "Q2826000H"
                                              << "";
        QTest::newRow("CIF of a public body with a digit") << "Q28260008"
                                                           << "Q28260008"
                                                           << "wrong control character";
        QTest::newRow("CIF of an association, digit") << "G12345674"
                                                      << "G12345674"
                                                      << "";
        QTest::newRow("CIF of an association, letter") << "G1234567D"
                                                       << "G1234567D"
                                                       << "";
        QTest::newRow("too short") << "1234567Z"
                                   << "1234567Z"
                                   << "not a DNI, NIE or CIF";
        QTest::newRow("CIF with an unknown letter") << "I12345674"
                                                    << "I12345674"
                                                    << "not a DNI, NIE or CIF";
        QTest::newRow("empty") << ""
                               << ""
                               << "not a DNI, NIE or CIF";
    }
    void taxIdsAreCheckedByTheirControlCharacter() {
        QFETCH(QString, written);
        QFETCH(QString, normalized);
        QFETCH(QString, fault);
        QCOMPARE(TaxId::normalized(written), normalized);
        const auto found = TaxId::fault(normalized);
        if (fault.isEmpty()) {
            QVERIFY2(!found, found ? found->c_str() : "");
        } else {
            QVERIFY(found);
            QVERIFY2(QString::fromStdString(*found).contains(fault), found->c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TaxIdTest)
#include "test_tax_id.moc"
