// The rules around sending billing records that need no agency: when a seller's next batch may go, what the settings
// file accepts, where the certificate's password comes from (and that it is never told), how the agency's answers
// and faults are read, and what the request's header says.
#include "aeat/aeat_answer.h"
#include "aeat/aeat_envelope.h"
#include "aeat/aeat_https_transport.h"
#include "aeat/aeat_sender.h"
#include "aeat/aeat_settings.h"
#include "server/aeat_test_certificates.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<AeatLastBatch>)

namespace {

constexpr qint64 kSentAt = 1'000'000;
constexpr qint64 kAnsweredAt = 1'002'000;

std::optional<AeatLastBatch> failed(qint64 failures) {
    return AeatLastBatch{1, kSentAt, QStringLiteral("FAILED"), failures, std::nullopt, std::nullopt, std::nullopt};
}

std::optional<AeatLastBatch> answered(std::optional<qint64> waitSeconds) {
    return AeatLastBatch{1, kSentAt, QStringLiteral("Correcto"), 0, waitSeconds, kAnsweredAt, std::nullopt};
}

QString settingsFile(const QTemporaryDir& dir, const QByteArray& content) {
    QFile file(dir.filePath(QStringLiteral("aeat.ini")));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

} // namespace

class AeatRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void theNextBatchWaitsForTheAnswerOrBacksOffUpToAnHour_data() {
        QTest::addColumn<std::optional<AeatLastBatch>>("last");
        QTest::addColumn<qint64>("due");
        QTest::newRow("nothing sent yet: at once") << std::optional<AeatLastBatch>() << qint64{0};
        QTest::newRow("answered, asking for 30 s") << answered(30) << kAnsweredAt + 30'000;
        QTest::newRow("answered, asking for nothing: 60 s") << answered(std::nullopt) << kAnsweredAt + 60'000;
        QTest::newRow("answered, asking for no wait") << answered(0) << kAnsweredAt;
        QTest::newRow("first failure: 60 s") << failed(1) << kSentAt + 60'000;
        QTest::newRow("second failure: 120 s") << failed(2) << kSentAt + 120'000;
        QTest::newRow("sixth failure: 32 min") << failed(6) << kSentAt + 1'920'000;
        QTest::newRow("seventh failure: an hour, not 64 min") << failed(7) << kSentAt + 3'600'000;
        QTest::newRow("hundredth failure: still an hour") << failed(100) << kSentAt + 3'600'000;
    }
    void theNextBatchWaitsForTheAnswerOrBacksOffUpToAnHour() {
        QFETCH(std::optional<AeatLastBatch>, last);
        QFETCH(qint64, due);
        QCOMPARE(AeatSender::nextDueMs(last), due);
    }

    void theSettingsFileTurnsSendingOnOnlyWhenItCanWork_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sending");
        QTest::addColumn<QString>("error");
        const QByteArray usable = "certificate=/etc/tallyvane/aeat.p12\npassword_env=TALLYVANE_AEAT_PASSWORD\n";
        QTest::newRow("no [aeat] group: off") << QByteArray("[other]\nx=1\n") << false << QString();
        QTest::newRow("off needs nothing else") << QByteArray("[aeat]\nsending=off\n") << false << QString();
        QTest::newRow("on, to the test address by default") << "[aeat]\nsending=on\n" + usable << true << QString();
        QTest::newRow("on or off only") << QByteArray("[aeat]\nsending=yes\n") << false
                                        << QStringLiteral("aeat/sending must be on or off");
        QTest::newRow("https only") << "[aeat]\nsending=on\nendpoint=http://prewww1.aeat.es/x\n" + usable << false
                                    << QStringLiteral("must be an https address");
        QTest::newRow("a certificate is needed")
            << QByteArray("[aeat]\nsending=on\npassword_env=X\n") << false << QStringLiteral("aeat/certificate");
        QTest::newRow("one password source, not two")
            << "[aeat]\nsending=on\npassword_file=/etc/pass\n" + usable << false << QStringLiteral("exactly one");
        QTest::newRow("no password source")
            << QByteArray("[aeat]\nsending=on\ncertificate=/c.p12\n") << false << QStringLiteral("exactly one");
        QTest::newRow("a representative has a name and a NIF")
            << "[aeat]\nsending=on\nrepresentative_nif=B12345674\n" + usable << false << QStringLiteral("go together");
    }
    void theSettingsFileTurnsSendingOnOnlyWhenItCanWork() {
        QFETCH(QByteArray, content);
        QFETCH(bool, sending);
        QFETCH(QString, error);
        const QTemporaryDir dir;
        const auto path = settingsFile(dir, content);
        try {
            const auto settings = AeatSettings::read(path);
            QVERIFY2(error.isEmpty(), qPrintable("accepted, expected: " + error));
            QCOMPARE(settings.sending, sending);
            QCOMPARE(settings.endpoint, AeatSettings::kTestEndpoint);
        } catch (const std::runtime_error& refused) {
            QVERIFY2(!error.isEmpty() && QString::fromUtf8(refused.what()).contains(error), refused.what());
            QVERIFY(QString::fromUtf8(refused.what()).startsWith(path));
        }
    }

    void withoutASettingsFileSendingIsOff() {
        QVERIFY(!AeatSettings::read(QStringLiteral("/nonexistent/aeat.ini")).sending);
    }

    void thePasswordComesFromAFileOrTheEnvironment() {
        const QTemporaryDir dir;
        AeatSettings settings;
        settings.passwordFile = dir.filePath(QStringLiteral("pass"));
        QFile file(settings.passwordFile);
        file.open(QIODevice::WriteOnly);
        file.write("s3cret wörd\r\n");
        file.close();
        QCOMPARE(settings.password(), QByteArray("s3cret wörd"));

        settings.passwordVariable = QStringLiteral("TALLYVANE_TEST_AEAT_PASSWORD");
        qputenv("TALLYVANE_TEST_AEAT_PASSWORD", "from the environment");
        QCOMPARE(settings.password(), QByteArray("from the environment"));
        qunsetenv("TALLYVANE_TEST_AEAT_PASSWORD");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, settings.password());
    }

    void aWrongPasswordStopsTheStartWithoutTellingThePassword() {
        const AeatTestCertificates certificates;
        const QTemporaryDir dir;
        AeatSettings settings;
        settings.certificatePath = certificates.clientPkcs12();
        settings.passwordFile = dir.filePath(QStringLiteral("pass"));
        QFile file(settings.passwordFile);
        file.open(QIODevice::WriteOnly);
        file.write("not-the-password-4711");
        file.close();
        try {
            AeatHttpsTransport transport(settings);
            QFAIL("a certificate opened with the wrong password");
        } catch (const std::runtime_error& refused) {
            const auto message = QString::fromUtf8(refused.what());
            QVERIFY2(message.contains(certificates.clientPkcs12()), refused.what());
            QVERIFY(!message.contains(QStringLiteral("4711")));
        }
        settings.passwordFile = certificates.passwordFile();
        AeatHttpsTransport opened(settings);
    }

    void answersThatAreNoAnswerAreToldApart_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("fault");
        QTest::newRow("SOAP fault")
            << QByteArray("<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><env:Fault>"
                          "<faultcode>env:Client</faultcode><faultstring>Codigo[4102].El XML no cumple el esquema"
                          "</faultstring></env:Fault></env:Body></env:Envelope>")
            << QStringLiteral("Codigo[4102].El XML no cumple el esquema");
        QTest::newRow("an error page") << QByteArray("<html><body>503 Service Unavailable</body></html>") << QString();
        QTest::newRow("cut short") << QByteArray("<env:Envelope><env:Body><tikR:RespuestaRegFactuSistemaFac")
                                   << QString();
        QTest::newRow("an answer without its state")
            << QByteArray("<RespuestaRegFactuSistemaFacturacion><TiempoEsperaEnvio>60</TiempoEsperaEnvio>"
                          "</RespuestaRegFactuSistemaFacturacion>")
            << QString();
    }
    void answersThatAreNoAnswerAreToldApart() {
        QFETCH(QByteArray, body);
        QFETCH(QString, fault);
        QVERIFY(!AeatAnswer::parse(body));
        QCOMPARE(AeatAnswer::fault(body), fault);
    }

    void aDuplicateNamesTheStateOfTheRecordHeld() {
        const auto answer = AeatAnswer::parse(
            "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:r=\"urn:r\" xmlns:t=\"urn:t\">"
            "<e:Body><r:RespuestaRegFactuSistemaFacturacion><r:TiempoEsperaEnvio>90</r:TiempoEsperaEnvio>"
            "<r:EstadoEnvio>Incorrecto</r:EstadoEnvio><r:RespuestaLinea><r:IDFactura><t:IDEmisorFactura>05206026E"
            "</t:IDEmisorFactura><t:NumSerieFactura>T2025-000001</t:NumSerieFactura><t:FechaExpedicionFactura>"
            "05-03-2025</t:FechaExpedicionFactura></r:IDFactura><r:Operacion><t:TipoOperacion>Alta</t:TipoOperacion>"
            "</r:Operacion><r:EstadoRegistro>Incorrecto</r:EstadoRegistro><r:CodigoErrorRegistro>3000"
            "</r:CodigoErrorRegistro><r:DescripcionErrorRegistro>Registro duplicado</r:DescripcionErrorRegistro>"
            "<r:RegistroDuplicado><t:EstadoRegistroDuplicado>AceptadaConErrores</t:EstadoRegistroDuplicado>"
            "</r:RegistroDuplicado></r:RespuestaLinea></r:RespuestaRegFactuSistemaFacturacion></e:Body></e:Envelope>");
        QVERIFY(answer);
        QCOMPARE(answer->sendingState, QStringLiteral("Incorrecto"));
        QCOMPARE(answer->waitSeconds, std::optional<qint64>(90));
        QCOMPARE(answer->lines.size(), std::size_t{1});
        const auto& line = answer->lines.front();
        QCOMPARE(line.sellerTaxId + line.invoiceNumber + line.issueDate + line.operation,
                 QStringLiteral("05206026ET2025-00000105-03-2025Alta"));
        QCOMPARE(line.errorCode, QStringLiteral("3000"));
        QCOMPARE(line.duplicateState, std::optional<QString>(QStringLiteral("AceptadaConErrores")));
    }

    void theHeaderNamesTheSellerAndItsRepresentativeEscaped() {
        const auto envelope =
            AeatEnvelope::build({QStringLiteral("Pérez & Hijos <S.L.>"), QStringLiteral("B12345674")},
                                {QStringLiteral("Gestoría \"Sur\""), QStringLiteral("12345678Z")},
                                {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sf:RegistroAlta "
                                                "xmlns:sf=\"urn:sf\"/>")});
        QXmlStreamReader xml(envelope);
        QStringList read;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                (xml.name() == QLatin1String("NombreRazon") || xml.name() == QLatin1String("RegistroAlta"))) {
                read << xml.name().toString() + QLatin1Char('=') + xml.readElementText();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(read,
                 (QStringList{"NombreRazon=Pérez & Hijos <S.L.>", "NombreRazon=Gestoría \"Sur\"", "RegistroAlta="}));
    }
};

QTEST_GUILESS_MAIN(AeatRulesTest)
#include "test_aeat_rules.moc"
