#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_es.h"
#include "l10n/app_localizations_resolver.h"
#include "utils/helpers/currency_helper.h"
#include "utils/helpers/payment_method_names.h"

#include <QTest>

class TestDisplayNames final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void paymentMethods_data() {
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* name, std::optional<QString> code, const char* es, const char* en) {
            QTest::newRow(name) << code << QString::fromUtf8(es) << QString::fromUtf8(en);
        };
        row("CASH", "CASH", "Efectivo", "Cash");
        row("CASH_RECEIPT", "CASH_RECEIPT", "Recibo a la vista", "Cash receipt");
        row("cash receipt spelled out", "  Cash Receipt ", "Recibo a la vista", "Cash receipt");
        row("CARD", "CARD", "Tarjeta", "Card");
        row("BANK_TRANSFER", "BANK_TRANSFER", "Transferencia", "Bank transfer");
        row("transfer alone", "wire transfer", "Transferencia", "Bank transfer");
        row("CHEQUE", "CHEQUE", "Cheque", "Cheque");
        row("check", "Check", "Cheque", "Cheque");
        row("none", std::nullopt, "Efectivo", "Cash");
        row("blank", "   ", "Efectivo", "Cash");
        row("unknown keeps its blanks", " Bizum ", " Bizum ", " Bizum ");
    }
    void paymentMethods() {
        QFETCH(std::optional<QString>, code);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        QCOMPARE(localizeSellingPaymentMethod(code), spanish);
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        QCOMPARE(localizeSellingPaymentMethod(code), english);
    }

    void formatCurrency_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("euro in small letters")
            << 12.5 << std::optional<QString>("eur") << std::optional<QString>("€12.50");
        QTest::newRow("no code is euro") << 12.5 << std::optional<QString>() << std::optional<QString>("€12.50");
        QTest::newRow("outside the table") << 12.5 << std::optional<QString>("JPY") << std::optional<QString>();
        QTest::newRow("negative") << -3.0 << std::optional<QString>("USD") << std::optional<QString>("$-3.00");
        QTest::newRow("no grouping") << 1234567.891 << std::optional<QString>("GBP")
                                     << std::optional<QString>("£1234567.89");
        // 2.675 is stored as 2.67499999…; the exact value decides, not the decimal spelling.
        QTest::newRow("rounds the binary value")
            << 2.675 << std::optional<QString>("EUR") << std::optional<QString>("€2.67");
    }
    void formatCurrency() {
        QFETCH(double, amount);
        QFETCH(std::optional<QString>, code);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(CurrencyHelper::formatCurrency(amount, code), text);
    }

    void currencyTable() {
        const AppLocalizationsEs spanish;
        const AppLocalizationsEn english;
        QCOMPARE(CurrencyHelper::getCurrencyName(QStringLiteral("usd"), spanish),
                 QStringLiteral("Dólar estadounidense"));
        QCOMPARE(CurrencyHelper::getCurrencyName(QStringLiteral("GBP"), english), QStringLiteral("British Pound"));
        QCOMPARE(CurrencyHelper::getCurrencyName(QStringLiteral("chf"), spanish), QStringLiteral("chf"));
        QCOMPARE(CurrencyHelper::getCurrencySymbol(QStringLiteral("gbp")), QStringLiteral("£"));
        QCOMPARE(CurrencyHelper::getCurrencySymbol(QStringLiteral("XXX")), std::nullopt);
        QCOMPARE(CurrencyHelper::getCurrency(QStringLiteral("Usd")),
                 (CurrencyInfo{QStringLiteral("USD"), QStringLiteral("$"), QStringLiteral("US Dollar")}));
        QCOMPARE(CurrencyHelper::availableIsoCodes(), (QStringList{"EUR", "GBP", "USD"}));
    }
};

QTEST_GUILESS_MAIN(TestDisplayNames)
#include "test_display_names.moc"
