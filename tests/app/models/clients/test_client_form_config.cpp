// The client form's description without widgets: the e-mail pattern, the fields and their checks in both languages,
// read-only mode, the Client made from the values, and the temporary ids.

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_es.h"
#include "models/forms/client_form_config.h"
#include "models/forms/client_form_result.h"
#include "models/forms/temporary_client_ids.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

const AppLocalizationsEs kSpanish;
const AppLocalizationsEn kEnglish;

const AppLocalizations& texts(const QString& language) {
    return language == QStringLiteral("es") ? static_cast<const AppLocalizations&>(kSpanish) : kEnglish;
}

FormFieldConfig fieldOf(const FormConfig& config, const QString& key) {
    for (const FormFieldConfig& field : config.allFields())
        if (field.name == key)
            return field;
    return {};
}

QStringList keysOf(const FormConfig& config) {
    QStringList keys;
    for (const FormFieldConfig& field : config.allFields())
        keys.append(field.name);
    return keys;
}

Client storedClient() {
    Client client;
    client.id = QStringLiteral("c1");
    client.name = QStringLiteral("Ana Ruiz");
    client.workshopId = QStringLiteral("w1");
    client.tin = QStringLiteral("12345678Z");
    client.phone = QStringLiteral("600123123");
    client.state = QStringLiteral("León");
    client.paymentMethod = QStringLiteral("CARD");
    return client;
}

} // namespace

class ClientFormConfigTest final : public QObject {
    Q_OBJECT

private slots:
    void emailPatternReadsAsTheBrowserDoes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        const auto row = [](const char* name, const QString& value, bool valid) {
            QTest::newRow(name) << value << valid;
        };
        row("user, at, two labels", QStringLiteral("ana@example.com"), true);
        row("dots and hyphens in the user part", QStringLiteral("ana.ruiz-gil@example.com"), true);
        row("hyphen first in the user part", QStringLiteral("-ana@example.com"), true);
        row("three labels", QStringLiteral("ana@mail.example.co"), true);
        row("last label of four", QStringLiteral("ana@example.info"), true);
        row("hyphen and underscore in labels", QStringLiteral("a_b@my-shop.e-s"), true);
        row("capitals", QStringLiteral("Ana@Example.COM"), true);
        row("domain without a dot", QStringLiteral("ana@example"), false);
        row("last label of five", QStringLiteral("ana@example.comes"), false);
        row("last label of one", QStringLiteral("ana@example.c"), false);
        row("no user part", QStringLiteral("@example.com"), false);
        row("two at signs", QStringLiteral("ana@@example.com"), false);
        row("dot in the last label only", QStringLiteral("ana@.com"), false);
        row("space before, not trimmed", QStringLiteral(" ana@example.com"), false);
        row("space after, not trimmed", QStringLiteral("ana@example.com "), false);
        row("final line break", QStringLiteral("ana@example.com\n"), false);
        row("plus sign", QStringLiteral("ana+shop@example.com"), false);
        row("accented letter (word characters are ASCII)", QStringLiteral("josé@example.com"), false);
        row("empty", QString(), false);
    }

    void emailPatternReadsAsTheBrowserDoes() {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(ClientFormConfig::isValidEmail(value), valid);
    }

    void threeSectionsWithTheirFieldsInOrder() {
        const FormConfig config = ClientFormConfig::createConfig(kSpanish, std::nullopt, false, {}, {});
        QCOMPARE(config.sections.size(), 3);
        QCOMPARE(config.sections[0].title, QStringLiteral("Contacto"));
        QCOMPARE(config.sections[1].title, QStringLiteral("Dirección"));
        QCOMPARE(config.sections[2].title, QStringLiteral("Facturación"));
        QCOMPARE(keysOf(config), (QStringList{"name", "tin", "phone", "email", "street_line1", "street_line2",
                                              "postal_code", "state", "city", "payment_method", "bin"}));
        QCOMPARE(config.submitLabel, QStringLiteral("Confirmar"));
        QCOMPARE(config.padding, QMargins(16, 16, 16, 16));

        QStringList required;
        for (const FormFieldConfig& field : config.allFields()) {
            QVERIFY2(field.initialValue.value_or(QString()).isEmpty(), qPrintable(field.name));
            if (field.required)
                required.append(field.name);
        }
        QCOMPARE(required, (QStringList{"name", "tin", "phone"}));
        QCOMPARE(fieldOf(config, "phone").type, FormFieldType::phone);
        QCOMPARE(fieldOf(config, "phone").keyboardType, FormKeyboardType::phone);
        QCOMPARE(fieldOf(config, "email").type, FormFieldType::email);
        QCOMPARE(fieldOf(config, "email").keyboardType, FormKeyboardType::emailAddress);
        QCOMPARE(fieldOf(config, "state").type, FormFieldType::select);
        QCOMPARE(fieldOf(config, "payment_method").type, FormFieldType::select);
    }

    void labelsInBothLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("es") << QStringLiteral("es")
                            << QStringList{"Nombre",
                                           "NIF",
                                           "Teléfono",
                                           "Correo electrónico",
                                           "Dirección línea 1",
                                           "Dirección línea 2",
                                           "Código postal",
                                           "Provincia",
                                           "Población",
                                           "Forma de pago",
                                           "IBAN"};
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{"Name",           "Tax ID (TIN)",   "Phone",       "Email",
                                           "Address line 1", "Address line 2", "Postal code", "State / Region",
                                           "City",           "Payment Method", "BIN"};
    }

    void labelsInBothLanguages() {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        const FormConfig config = ClientFormConfig::createConfig(texts(language), std::nullopt, false, {}, {});
        QStringList shown;
        for (const FormFieldConfig& field : config.allFields())
            shown.append(field.label);
        QCOMPARE(shown, labels);
        if (language == QStringLiteral("en")) {
            QCOMPARE(config.sections[0].title, QStringLiteral("Contact"));
            QCOMPARE(config.sections[1].title, QStringLiteral("Address"));
            QCOMPARE(config.sections[2].title, QStringLiteral("Billing"));
            QCOMPARE(config.submitLabel, QStringLiteral("Confirm"));
        }
    }

    void checksAndTheirMessages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const char* language, const char* key, const QString& value,
                            const QString& message) {
            QTest::newRow(name) << QString::fromUtf8(language) << QString::fromUtf8(key) << value << message;
        };
        row("empty name, es", "es", "name", QString(), QStringLiteral("Introduzca nombre"));
        row("empty name, en", "en", "name", QString(), QStringLiteral("Please enter a name"));
        row("name of spaces passes", "es", "name", QStringLiteral("   "), QString());
        row("empty tin, es", "es", "tin", QString(), QStringLiteral("Introduzca nif"));
        row("tin of spaces, en", "en", "tin", QStringLiteral("  "), QStringLiteral("Please enter a tax id (tin)"));
        row("tin", "en", "tin", QStringLiteral(" 1Z "), QString());
        row("empty phone, es", "es", "phone", QString(), QStringLiteral("Introduzca teléfono"));
        row("empty phone, en", "en", "phone", QString(), QStringLiteral("Please enter a phone"));
        row("phone of spaces passes", "en", "phone", QStringLiteral(" "), QString());
        row("empty e-mail passes", "en", "email", QString(), QString());
        row("valid e-mail", "es", "email", QStringLiteral("ana@example.com"), QString());
        row("invalid e-mail, es", "es", "email", QStringLiteral("ana@example"),
            QStringLiteral("Introduzca un correo electrónico válido"));
        row("invalid e-mail, en", "en", "email", QStringLiteral("ana@example.comes"),
            QStringLiteral("Please enter a valid email address"));
    }

    void checksAndTheirMessages() {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const FormFieldConfig field =
            fieldOf(ClientFormConfig::createConfig(texts(language), std::nullopt, false, {}, {}), key);
        QVERIFY(field.validator);
        QCOMPARE(field.validator(value).value_or(QString()), message);
    }

    void optionalFieldsHaveNoCheck() {
        const FormConfig config = ClientFormConfig::createConfig(kEnglish, std::nullopt, false, {}, {});
        for (const char* key :
             {"street_line1", "street_line2", "postal_code", "state", "city", "payment_method", "bin"})
            QVERIFY2(!fieldOf(config, key).validator && !fieldOf(config, key).required, key);
    }

    void selectorsCarryTheirChoicesAndSearchSwitch() {
        const QList<FormChoice> payments{{QStringLiteral("CASH"), QStringLiteral("Efectivo")}};
        const QList<FormChoice> states{{QStringLiteral("León"), QStringLiteral("León")},
                                       {QStringLiteral("Lugo"), QStringLiteral("Lugo")}};
        const FormConfig config = ClientFormConfig::createConfig(kSpanish, std::nullopt, false, payments, states);
        const FormFieldConfig state = fieldOf(config, "state");
        QCOMPARE(state.choices(), states);
        QVERIFY(state.enableSearch());
        const FormFieldConfig payment = fieldOf(config, "payment_method");
        QCOMPARE(payment.choices(), payments);
        QVERIFY(!payment.enableSearch());
        // Editable: the text fields get no settings, the selectors only their choices and search switch.
        QVERIFY(fieldOf(config, "name").options.isEmpty());
        QCOMPARE(state.options.keys(), (QStringList{"enableSearch", "options"}));
    }

    void readOnlyGreysOutEveryFieldAndShowsTheClient() {
        const FormConfig config = ClientFormConfig::createConfig(kSpanish, storedClient(), true, {}, {});
        for (const FormFieldConfig& field : config.allFields()) {
            QVERIFY2(field.readOnly(), qPrintable(field.name));
            QVERIFY2(!field.enabled(), qPrintable(field.name));
        }
        QCOMPARE(fieldOf(config, "name").initialValue, QStringLiteral("Ana Ruiz"));
        QCOMPARE(fieldOf(config, "tin").initialValue, QStringLiteral("12345678Z"));
        QCOMPARE(fieldOf(config, "phone").initialValue, QStringLiteral("600123123"));
        QCOMPARE(fieldOf(config, "state").initialValue, QStringLiteral("León"));
        QCOMPARE(fieldOf(config, "payment_method").initialValue, QStringLiteral("CARD"));
        QCOMPARE(fieldOf(config, "email").initialValue, std::nullopt);
        QCOMPARE(fieldOf(config, "city").initialValue, std::nullopt);
    }

    void optionalStringKeepsOnlyNonEmptyText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("absent") << QVariant() << std::optional<QString>();
        QTest::newRow("empty") << QVariant(QString()) << std::optional<QString>();
        QTest::newRow("spaces, not trimmed") << QVariant(QStringLiteral("  ")) << std::optional<QString>("  ");
        QTest::newRow("text as typed") << QVariant(QStringLiteral(" León ")) << std::optional<QString>(" León ");
        QTest::newRow("number as text") << QVariant(qint64(28001)) << std::optional<QString>("28001");
    }

    void optionalStringKeepsOnlyNonEmptyText() {
        QFETCH(QVariant, value);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(ClientFormResult::optionalString(value), expected);
    }

    void clientFromTheValues() {
        FormValues values;
        values.insert(QStringLiteral("name"), QStringLiteral(" Ana Ruiz "));
        values.insert(QStringLiteral("tin"), QStringLiteral("  12345678Z "));
        values.insert(QStringLiteral("phone"), QStringLiteral("600 123 123"));
        values.insert(QStringLiteral("email"), QString());
        values.insert(QStringLiteral("street_line1"), QStringLiteral("Calle Ancha 3"));
        values.insert(QStringLiteral("street_line2"), QString());
        values.insert(QStringLiteral("postal_code"), QStringLiteral("24001"));
        values.insert(QStringLiteral("state"), QStringLiteral("León"));
        values.insert(QStringLiteral("city"), QStringLiteral("León"));
        values.insert(QStringLiteral("payment_method"), QString());
        values.insert(QStringLiteral("bin"), QStringLiteral("ES12"));

        Client expected;
        expected.id = QStringLiteral("temp-1");
        expected.name = QStringLiteral(" Ana Ruiz ");
        expected.workshopId = QStringLiteral("w1");
        expected.tin = QStringLiteral("12345678Z");
        expected.phone = QStringLiteral("600 123 123");
        expected.streetLine1 = QStringLiteral("Calle Ancha 3");
        expected.postalCode = QStringLiteral("24001");
        expected.state = QStringLiteral("León");
        expected.city = QStringLiteral("León");
        expected.bin = QStringLiteral("ES12");
        QCOMPARE(ClientFormResult::toClient(values, QStringLiteral("temp-1"), QStringLiteral("w1")), expected);
    }

    void temporaryIdsDifferWithinOneMillisecond() {
        qint64 now = 1'700'000'000'123;
        TemporaryClientIds ids([&now] { return now; });
        const QString first = ids.next();
        const QString second = ids.next();
        QCOMPARE(first, QStringLiteral("temp-1700000000123000"));
        QCOMPARE(second, QStringLiteral("temp-1700000000123001"));
        // The clock stepping back gives no id twice either.
        now -= 5;
        QCOMPARE(ids.next(), QStringLiteral("temp-1700000000123002"));
        now += 1000;
        QCOMPARE(ids.next(), QStringLiteral("temp-1700000001118000"));
        QVERIFY(
            QRegularExpression(QStringLiteral("^temp-\\d+$")).match(TemporaryClientIds::shared().next()).hasMatch());
    }
};

QTEST_MAIN(ClientFormConfigTest)
#include "test_client_form_config.moc"
