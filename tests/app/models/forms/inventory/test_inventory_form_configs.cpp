// The Inventory forms as descriptions: sections, labels, locking, and every field's own check with its message.

#include "l10n/app_localizations_resolver.h"
#include "models/forms/inventory_form_config.h"
#include "models/forms/inventory_item_form_config.h"
#include "models/forms/review_item_form_config.h"

#include <QtTest>

class InventoryFormConfigsTest final : public QObject {
    Q_OBJECT

private slots:
    void creationFormDescription() {
        const FormConfig config =
            InventoryFormConfig::createConfig(AppLocalizationsResolver::localizationsFor(AppLocale::enUS()));
        QCOMPARE(config.submitLabel, QStringLiteral("Create inventory"));
        QCOMPARE(config.sections.first().title, QStringLiteral("Inventory"));
        const QList<FormFieldConfig> fields = config.allFields();
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first().decoratedLabel(), QStringLiteral("Name (*)"));
        QCOMPARE(fields.first().validator(QStringLiteral("   ")), QStringLiteral("Please enter a name"));
        QCOMPARE(fields.first().validator(QStringLiteral(" x ")), std::nullopt);
    }

    void itemFormChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Please enter a valid number");
        QTest::newRow("quantity 0") << "quantity"
                                    << "0" << invalid;
        QTest::newRow("quantity -1") << "quantity"
                                     << "-1" << invalid;
        QTest::newRow("quantity 1.5") << "quantity"
                                      << "1.5" << invalid;
        QTest::newRow("quantity 3") << "quantity"
                                    << "3" << QString();
        QTest::newRow("quantity empty") << "quantity"
                                        << ""
                                        << "Please enter a quantity";
        QTest::newRow("buy price of letters") << "price_buy"
                                              << "abc" << invalid;
        QTest::newRow("buy price with a decimal comma") << "price_buy"
                                                        << "3,20" << QString();
        QTest::newRow("buy price grouped in thousands") << "price_buy"
                                                        << "1.234,50" << invalid;
        QTest::newRow("buy price with a comma in tenths of a cent") << "price_buy"
                                                                    << "1,999" << invalid;
        QTest::newRow("buy price below zero") << "price_buy"
                                              << "-1" << invalid;
        QTest::newRow("buy price in tenths of a cent") << "price_buy"
                                                       << "1.999" << invalid;
        QTest::newRow("buy price 19.99") << "price_buy"
                                         << "19.99" << QString();
        QTest::newRow("sell price empty") << "price_sell"
                                          << ""
                                          << "Please enter a sell price";
        QTest::newRow("name of spaces passes") << "name"
                                               << "  " << QString();
        QTest::newRow("name empty") << "name"
                                    << ""
                                    << "Please enter a name";
        QTest::newRow("upc empty") << "upc"
                                   << ""
                                   << "Please enter a upc";
        QTest::newRow("upc of 13 digits, check digit wrong")
            << "upc"
            << " 8412345678901 "
            << "The code 8412345678901 is not valid: its check digit does not match.";
        QTest::newRow("upc of 13 digits, check digit right") << "upc"
                                                             << "8412345678905" << QString();
        QTest::newRow("the shop's own code") << "upc"
                                             << "NGK-BR6ES" << QString();
    }

    void itemFormChecks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const FormConfig config = InventoryItemFormConfig::createConfig(
            AppLocalizationsResolver::localizationsFor(AppLocale::enUS()), QStringLiteral("USD"), {}, false);
        for (const FormFieldConfig& config : config.allFields())
            if (config.name == field)
                QCOMPARE(config.validator(text).value_or(QString()), message);
    }

    void itemFormDescription() {
        const InventoryItemFormValues initial{QStringLiteral("2"), QStringLiteral("Tornillo"), QStringLiteral("3"),
                                              QStringLiteral("3.5"), QStringLiteral("8400")};
        const FormConfig config = InventoryItemFormConfig::createConfig(
            AppLocalizationsResolver::localizationsFor(AppLocale::esES()), QStringLiteral("eur"), initial, true);
        QCOMPARE(config.submitLabel, QStringLiteral("Confirmar"));
        QCOMPARE(config.sections.first().title, QStringLiteral("Detalles del artículo"));
        QStringList labels;
        for (const FormFieldConfig& field : config.allFields())
            labels.append(field.decoratedLabel() + (field.readOnly() ? QStringLiteral(" [locked]") : QString()));
        QCOMPARE(labels, (QStringList{"Nombre (*) [locked]", "Código de barras (*)", "Precio de compra (*) [locked]",
                                      "Precio de venta (*) [locked]", "Cantidad (*)"}));
        QCOMPARE(config.allFields().at(2).suffixText(), QStringLiteral("€"));
        QVERIFY(!config.allFields().at(3).enabled());
        QCOMPARE(config.allFields().at(4).initialValue, QStringLiteral("3"));
        QCOMPARE(config.allFields().at(3).validator(QStringLiteral("x")),
                 QStringLiteral("Introduzca un número válido"));
    }

    void countingFormChecks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero is a count") << "0" << QString();
        QTest::newRow("below zero") << "-1"
                                    << "Please enter a valid number";
        QTest::newRow("a fraction") << "2.5"
                                    << "Please enter a valid number";
        QTest::newRow("empty") << ""
                               << "Please enter a quantity";
    }

    void countingFormChecks() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const FormConfig config = ReviewItemFormConfig::createConfig(
            AppLocalizationsResolver::localizationsFor(AppLocale::enUS()), 1, QStringLiteral("8400"), false);
        QCOMPARE(config.submitLabel, QStringLiteral("Confirm"));
        QCOMPARE(config.sections.first().title, QStringLiteral("Item details"));
        QCOMPARE(config.allFields().at(1).validator(text).value_or(QString()), message);
        QCOMPARE(config.allFields().at(0).validator(QString()), QStringLiteral("Please enter a upc"));
        QCOMPARE(config.allFields().at(0).validator(QStringLiteral("036000921452")),
                 QStringLiteral("The code 036000921452 is not valid: its check digit does not match."));
    }
};

QTEST_MAIN(InventoryFormConfigsTest)
#include "test_inventory_form_configs.moc"
