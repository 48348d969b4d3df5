#include "models/forms/form_config.h"
#include "models/forms/form_data_extractor.h"

#include <QTest>

class TestFormValues final : public QObject {
    Q_OBJECT

private slots:
    void conversionByKind_data() {
        QTest::addColumn<FormFieldType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("int 12") << FormFieldType::int_ << "12" << QVariant::fromValue<qint64>(12);
        QTest::newRow("int with a letter") << FormFieldType::int_ << "12a" << QVariant::fromValue<qint64>(0);
        QTest::newRow("int signed between spaces") << FormFieldType::int_ << " -7 " << QVariant::fromValue<qint64>(-7);
        QTest::newRow("int plus sign") << FormFieldType::int_ << "+5" << QVariant::fromValue<qint64>(5);
        QTest::newRow("int with decimals") << FormFieldType::int_ << "1.5" << QVariant::fromValue<qint64>(0);
        QTest::newRow("int empty") << FormFieldType::int_ << "" << QVariant::fromValue<qint64>(0);
        QTest::newRow("int beyond 64 bits")
            << FormFieldType::int_ << "99999999999999999999" << QVariant::fromValue<qint64>(0);
        QTest::newRow("int past 32 bits")
            << FormFieldType::int_ << "5000000000" << QVariant::fromValue<qint64>(5000000000);
        QTest::newRow("double between spaces") << FormFieldType::double_ << " 3.50 " << QVariant(3.5);
        QTest::newRow("double with a decimal comma") << FormFieldType::double_ << " 3,50" << QVariant(3.5);
        QTest::newRow("double grouped in thousands") << FormFieldType::double_ << "1.000,50" << QVariant(0.0);
        QTest::newRow("double with two commas") << FormFieldType::double_ << "1,000,5" << QVariant(0.0);
        QTest::newRow("double empty") << FormFieldType::double_ << "" << QVariant(0.0);
        QTest::newRow("double integral") << FormFieldType::double_ << "-2" << QVariant(-2.0);
        QTest::newRow("double not a number") << FormFieldType::double_ << "nan" << QVariant(0.0);
        QTest::newRow("double infinite") << FormFieldType::double_ << "inf" << QVariant(0.0);
        QTest::newRow("text untouched") << FormFieldType::text << " a b " << QVariant(QStringLiteral(" a b "));
        QTest::newRow("password untouched") << FormFieldType::password << " pw" << QVariant(QStringLiteral(" pw"));
        QTest::newRow("select untouched") << FormFieldType::select << "EUR " << QVariant(QStringLiteral("EUR "));
    }
    void conversionByKind() {
        QFETCH(FormFieldType, type);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const FormFieldConfig field{QStringLiteral("f"), QStringLiteral("F"), type};
        const TextControllers controllers{{QStringLiteral("f"), std::make_shared<TextController>(text)}};
        const QVariant result = FormDataExtractor::extractFormData({field}, controllers).value(QStringLiteral("f"));
        QCOMPARE(result.typeId(), value.typeId());
        QCOMPARE(result, value);
    }

    void valuesFollowFieldOrderAcrossSections() {
        FormConfig config;
        config.sections = {
            {QStringLiteral("A"),
             {{QStringLiteral("zeta"), QStringLiteral("Z")}, {QStringLiteral("qty"), QString(), FormFieldType::int_}}},
            {QStringLiteral("B"), {{QStringLiteral("alpha"), QStringLiteral("A")}}},
        };
        const TextControllers controllers{{QStringLiteral("qty"), std::make_shared<TextController>("3")}};
        const FormValues values = FormDataExtractor::extractFormData(config.allFields(), controllers);
        QCOMPARE(values.names(), QStringList({"zeta", "qty", "alpha"}));
        // A field without a controller reads as empty text.
        QCOMPARE(values.value(QStringLiteral("zeta")), QVariant(QString()));
        QCOMPARE(values.value(QStringLiteral("qty")).toLongLong(), 3);
    }

    void optionAccessors() {
        FormFieldConfig field{QStringLiteral("state"), QStringLiteral("State"), FormFieldType::select, true};
        QVERIFY(field.enabled());
        QVERIFY(!field.readOnly());
        QVERIFY(!field.enableSearch());
        QCOMPARE(field.decoratedLabel(), QStringLiteral("State (*)"));
        field.options = {
            {QStringLiteral("readOnly"), true},
            {QStringLiteral("enableSearch"), QStringLiteral("true")},
            {QStringLiteral("decoration"),
             QVariantMap{{QStringLiteral("enabled"), false}, {QStringLiteral("suffixText"), QStringLiteral("€")}}},
            {QStringLiteral("options"),
             QVariantList{QVariantMap{{QStringLiteral("value"), QStringLiteral("M")},
                                      {QStringLiteral("label"), QStringLiteral("Madrid")}},
                          QStringLiteral("not a map"), QVariantMap{{QStringLiteral("value"), QStringLiteral("B")}}}},
        };
        QVERIFY(field.readOnly());
        QVERIFY(!field.enabled());
        // Only the boolean true turns search on.
        QVERIFY(!field.enableSearch());
        QCOMPARE(field.suffixText(), QStringLiteral("€"));
        QCOMPARE(field.choices(), (QList<FormChoice>{{"M", QStringLiteral("Madrid")}, {"B", std::nullopt}}));
        QCOMPARE(field.choices().at(1).shownText(), QStringLiteral("B"));
    }
};

QTEST_APPLESS_MAIN(TestFormValues)
#include "test_form_values.moc"
