// The fingerprint of billing records against the tax agency's own worked cases (hash document v0.1.2): the
// first record of issue, a record of issue chained to it, and a record of cancellation chained to that.
#include "invoice/record_fingerprint.h"

#include <QtTest>

// Registers RecordFingerprint as a metatype so it can be a column type in the data-driven table
// below.
Q_DECLARE_METATYPE(RecordFingerprint)

namespace {

// kFirst is the fingerprint of the first case and the previous-fingerprint field (Huella) of the
// second. kSecond likewise chains the cancellation to the second case.
const QString kFirst = QStringLiteral("3C464DAF61ACB827C65FDA19F352A4E3BDC2C640E9E9FC4CC058073F38F12F60");
const QString kSecond = QStringLiteral("F7B94CFD8924EDFF273501B01EE5153E4CE8F259766F88CF6ACB8935802A2B97");

} // namespace

class RecordFingerprintTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a record, the exact string its fields must join into, and that string's
    // fingerprint. The record's fields run: cancellation flag, issuer, series and number, issue
    // date, invoice type, tax total, total amount, previous fingerprint, generation time.
    void theTaxAgencysCasesGiveItsFingerprints_data() {
        QTest::addColumn<RecordFingerprint>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("fingerprint");
        // The first record has no predecessor, so its Huella is empty.
        QTest::newRow("first record of issue")
            << RecordFingerprint{false,        "89890001K", "12345678/G33",
                                 "01-01-2024", "F1",        "12.35",
                                 "123.45",     "",          "2024-01-01T19:20:30+01:00"}
            << "IDEmisorFactura=89890001K&NumSerieFactura=12345678/G33&FechaExpedicionFactura=01-01-2024"
               "&TipoFactura=F1&CuotaTotal=12.35&ImporteTotal=123.45&Huella=&FechaHoraHusoGenRegistro=2024-01-01T19:"
               "20:30+01:00"
            << kFirst;
        QTest::newRow("chained record of issue")
            << RecordFingerprint{false,        "89890001K", "12345679/G34",
                                 "01-01-2024", "F1",        "12.35",
                                 "123.45",     kFirst,      "2024-01-01T19:20:35+01:00"}
            << "IDEmisorFactura=89890001K&NumSerieFactura=12345679/G34&FechaExpedicionFactura=01-01-2024"
               "&TipoFactura=F1&CuotaTotal=12.35&ImporteTotal=123.45&Huella=" +
                   kFirst + "&FechaHoraHusoGenRegistro=2024-01-01T19:20:35+01:00"
            << kSecond;
        // A cancellation leaves the type and both amounts empty. Its string uses the Anulada field
        // names for issuer, number and date and leaves out those three fields.
        QTest::newRow("record of cancellation")
            << RecordFingerprint{true,         "89890001K", "12345679/G34",
                                 "01-01-2024", {},          {},
                                 {},           kSecond,     "2024-01-01T19:20:40+01:00"}
            << "IDEmisorFacturaAnulada=89890001K&NumSerieFacturaAnulada=12345679/G34"
               "&FechaExpedicionFacturaAnulada=01-01-2024&Huella=" +
                   kSecond + "&FechaHoraHusoGenRegistro=2024-01-01T19:20:40+01:00"
            << "177547C0D57AC74748561D054A9CEC14B4C4EA23D1BEFD6F2E69E3A388F90C68";
        // Values are trimmed before they are joined.
        QTest::newRow("values with spaces around")
            << RecordFingerprint{false,
                                 " 89890001K ",
                                 "12345678/G33 ",
                                 "01-01-2024",
                                 "F1",
                                 " 12.35",
                                 "123.45",
                                 "",
                                 "2024-01-01T19:20:30+01:00"}
            << "IDEmisorFactura=89890001K&NumSerieFactura=12345678/G33&FechaExpedicionFactura=01-01-2024"
               "&TipoFactura=F1&CuotaTotal=12.35&ImporteTotal=123.45&Huella=&FechaHoraHusoGenRegistro=2024-01-01T19:"
               "20:30+01:00"
            << kFirst;
    }
    // The joined string and the fingerprint are compared separately, so a failure shows whether
    // the joining or the hashing differs.
    void theTaxAgencysCasesGiveItsFingerprints() {
        QFETCH(RecordFingerprint, record);
        QFETCH(QString, input);
        QFETCH(QString, fingerprint);
        QCOMPARE(record.input(), input);
        QCOMPARE(record.value(), fingerprint);
    }
};

QTEST_GUILESS_MAIN(RecordFingerprintTest)
#include "test_record_fingerprint.moc"
