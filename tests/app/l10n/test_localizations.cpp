#include "l10n/app_localizations_delegate.h"
#include "l10n/app_localizations_en_us.h"
#include "l10n/app_localizations_es_es.h"
#include "l10n/app_localizations_resolver.h"
#include "l10n/locale_labels.h"

#include <QTest>

#include <functional>
#include <map>
#include <stdexcept>

Q_DECLARE_METATYPE(AppLocale)

class TestLocalizations final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void resolverPicksSet_data() {
        QTest::addColumn<AppLocale>("locale");
        QTest::addColumn<QString>("set");
        QTest::newRow("es_ES") << AppLocale{"es", "ES"} << "es_ES";
        QTest::newRow("es_MX") << AppLocale{"es", "MX"} << "es";
        QTest::newRow("es") << AppLocale{"es", ""} << "es";
        QTest::newRow("en_US") << AppLocale{"en", "US"} << "en_US";
        QTest::newRow("en_GB") << AppLocale{"en", "GB"} << "en";
        QTest::newRow("en") << AppLocale{"en", ""} << "en";
        QTest::newRow("de_DE") << AppLocale{"de", "DE"} << "en_US";
        QTest::newRow("deprecated iw") << AppLocale{"iw", "IL"} << "en_US";
        QTest::newRow("lower-case country") << AppLocale{"es", "es"} << "es_ES";
    }
    void resolverPicksSet() {
        QFETCH(AppLocale, locale);
        QFETCH(QString, set);
        QCOMPARE(AppLocalizationsResolver::localizationsFor(locale).localeName(), set);
    }

    void languageRuleFollowsCurrentLocale_data() {
        QTest::addColumn<std::optional<AppLocale>>("locale");
        QTest::addColumn<QString>("signIn");
        QTest::newRow("none is es_ES") << std::optional<AppLocale>() << "Iniciar sesión";
        QTest::newRow("en_GB") << std::optional<AppLocale>(AppLocale{"en", "GB"}) << "Sign in";
        QTest::newRow("es_MX") << std::optional<AppLocale>(AppLocale{"es", "MX"}) << "Iniciar sesión";
        QTest::newRow("de_DE") << std::optional<AppLocale>(AppLocale{"de", "DE"}) << "Sign in";
    }
    void languageRuleFollowsCurrentLocale() {
        QFETCH(std::optional<AppLocale>, locale);
        QFETCH(QString, signIn);
        AppLocalizationsResolver::setCurrentLocale(locale);
        QCOMPARE(AppLocalizationsResolver::current().signInButton(), signIn);
        QCOMPARE(AppLocalizationsResolver::currentIsSpanish(), signIn == QStringLiteral("Iniciar sesión"));
    }

    void delegateLoadsSupportedLocales_data() {
        QTest::addColumn<AppLocale>("locale");
        QTest::addColumn<QString>("set");
        QTest::newRow("en_US") << AppLocale::enUS() << "en_US";
        QTest::newRow("es_ES") << AppLocale::esES() << "es_ES";
        QTest::newRow("en_AU") << AppLocale{"en", "AU"} << "en";
        QTest::newRow("es_AR") << AppLocale{"es", "AR"} << "es";
    }
    void delegateLoadsSupportedLocales() {
        QFETCH(AppLocale, locale);
        QFETCH(QString, set);
        const AppLocalizationsDelegate delegate;
        QVERIFY(delegate.isSupported(locale));
        QCOMPARE(delegate.load(locale).localeName(), set);
        QVERIFY(!delegate.shouldReload());
    }

    void delegateRefusesOtherLanguages() {
        const AppLocale german{"de", "DE"};
        QVERIFY(!AppLocalizationsDelegate().isSupported(german));
        try {
            lookupAppLocalizations(german);
            QFAIL("an unsupported locale must not load");
        } catch (const std::invalid_argument& error) {
            const QString text = QString::fromStdString(error.what());
            QVERIFY2(text.startsWith(
                         QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"de_DE\".")),
                     qPrintable(text));
        }
    }

    void localeLabels_data() {
        QTest::addColumn<AppLocale>("ui");
        QTest::addColumn<AppLocale>("locale");
        QTest::addColumn<QString>("label");
        const AppLocale es = AppLocale::esES();
        const AppLocale en = AppLocale::enUS();
        QTest::newRow("es: en_US") << es << en << "Inglés (Estados Unidos)";
        QTest::newRow("es: es_ES") << es << es << "Español (España)";
        QTest::newRow("en: en_US") << en << en << "English (US)";
        QTest::newRow("en: es_ES") << en << es << "Spanish (Spain)";
        QTest::newRow("other with country") << es << AppLocale{"fr", "CA"} << "fr_CA";
        QTest::newRow("other without country") << en << AppLocale{"fr", ""} << "fr";
        QTest::newRow("en alone is not en_US") << en << AppLocale{"en", ""} << "en";
    }
    void localeLabels() {
        QFETCH(AppLocale, ui);
        QFETCH(AppLocale, locale);
        QFETCH(QString, label);
        AppLocalizationsResolver::setCurrentLocale(ui);
        QCOMPARE(localeLabel(locale), label);
    }

    void countsTakeTheSingularForOne_data() {
        QTest::addColumn<AppLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        const AppLocale es = AppLocale::esES();
        const AppLocale en = AppLocale::enUS();
        const auto row = [](const char* name, const AppLocale& locale, const char* text, qint64 count,
                            const char* expected) {
            QTest::newRow(name) << locale << QString::fromLatin1(text) << count << QString::fromUtf8(expected);
        };
        row("es batch 1", es, "batch", 1, "Hay 1 artículo sin confirmar. Si sale ahora, se perderá.");
        row("es batch 2", es, "batch", 2, "Hay 2 artículos sin confirmar. Si sale ahora, se perderán.");
        row("en batch 1", en, "batch", 1, "1 item is not confirmed yet. Leaving now discards it.");
        row("en batch 0", en, "batch", 0, "0 items are not confirmed yet. Leaving now discards them.");
        row("es clients 1", es, "clients", 1, "Hay 1 cliente sin enviar. Si sale ahora, se perderá.");
        row("es clients 3", es, "clients", 3, "Hay 3 clientes sin enviar. Si sale ahora, se perderán.");
        row("en clients 1", en, "clients", 1, "1 client has not been sent yet. Leaving now discards it.");
        row("en clients 3", en, "clients", 3, "3 clients have not been sent yet. Leaving now discards them.");
        row("es booking 1", es, "booking", 1, "Queda 1 artículo sin guardar; pulse Confirmar para reintentarlo.");
        row("es booking 4", es, "booking", 4, "Quedan 4 artículos sin guardar; pulse Confirmar para reintentarlo.");
        row("en booking 1", en, "booking", 1, "1 item was not stored; press Confirm to try again.");
        row("en booking 4", en, "booking", 4, "4 items were not stored; press Confirm to try again.");
        row("es line 1", es, "line", 1, "Tuerca: 1 unidad. Total: 2 €");
        row("es line 2", es, "line", 2, "Tuerca: 2 unidades. Total: 2 €");
        row("en line 1", en, "line", 1, "Tuerca: 1 unit. Total: 2 €");
        row("en line 11", en, "line", 11, "Tuerca: 11 units. Total: 2 €");
        row("es stock in 1", es, "stockIn", 1, "Entrada de stock de 1 artículo");
        row("es stock in 2", es, "stockIn", 2, "Entrada de stock de 2 artículos");
        row("en stock in 1", en, "stockIn", 1, "Stock booked in for 1 item");
        row("en stock in 2", en, "stockIn", 2, "Stock booked in for 2 items");
        row("en new clients 1", en, "newClients", 1, "1 new client");
        row("en new clients 2", en, "newClients", 2, "2 new clients");
        row("es kept 1", es, "kept", 1,
            "Sin conexión con el servidor: se enviará cuando vuelva la conexión (1 venta en espera). El número de "
            "factura se asigna entonces.");
        row("es kept 2", es, "kept", 2,
            "Sin conexión con el servidor: se enviará cuando vuelva la conexión (2 ventas en espera). El número de "
            "factura se asigna entonces.");
        row("en kept 1", en, "kept", 1,
            "No connection to the server: it will be sent when the connection is back (1 sale waiting). The invoice "
            "number is given then.");
        row("en kept 2", en, "kept", 2,
            "No connection to the server: it will be sent when the connection is back (2 sales waiting). The invoice "
            "number is given then.");
    }
    void countsTakeTheSingularForOne() {
        QFETCH(AppLocale, locale);
        QFETCH(QString, text);
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        const AppLocalizations& texts = AppLocalizationsResolver::localizationsFor(locale);
        const std::map<QString, std::function<QString()>> byName{
            {QStringLiteral("batch"), [&] { return texts.batchLeaveMessage(count); }},
            {QStringLiteral("clients"), [&] { return texts.clientsLeaveMessage(count); }},
            {QStringLiteral("booking"), [&] { return texts.bookingPartlyStored(count); }},
            {QStringLiteral("line"),
             [&] { return texts.sellingLineQuantity(QStringLiteral("Tuerca"), count, QStringLiteral("2 €")); }},
            {QStringLiteral("stockIn"), [&] { return texts.journalSummaryStockIn(count); }},
            {QStringLiteral("newClients"), [&] { return texts.journalSummaryClients(count); }},
            {QStringLiteral("kept"), [&] { return texts.sellingKeptOnTillDetail(count); }},
        };
        QCOMPARE(byName.at(text)(), expected);
    }

    void localeEquality() {
        QVERIFY(localeEquals(AppLocale::esES(), AppLocale{"es", "ES"}));
        QVERIFY(localeEquals(AppLocale{"en", ""}, AppLocale{"en", QString()}));
        QVERIFY(!localeEquals(AppLocale{"en", ""}, AppLocale::enUS()));
        QVERIFY(!localeEquals(AppLocale::esES(), AppLocale::enUS()));
        QCOMPARE(supportedAppLocales(), (QList<AppLocale>{AppLocale::enUS(), AppLocale::esES()}));
    }

    void waitingOperationCountsAgreeWithTheirNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const AppLocalizationsEsEs es;
        const AppLocalizationsEnUs en;
        QTest::newRow("es one") << es.journalWaitingCount(1) << "1 operación pendiente";
        QTest::newRow("es three") << es.journalWaitingCount(3) << "3 operaciones pendientes";
        QTest::newRow("es none") << es.journalWaitingCount(0) << "0 operaciones pendientes";
        QTest::newRow("en one") << en.journalWaitingCount(1) << "1 pending operation";
        QTest::newRow("en three") << en.journalWaitingCount(3) << "3 pending operations";
        QTest::newRow("es one client") << es.journalSummaryClients(1) << "Alta de 1 cliente";
        QTest::newRow("es two items") << es.journalSummaryNewItems(2) << "Alta de 2 artículos nuevos";
        QTest::newRow("en one item counted") << en.journalSummaryCount(1) << "Stock count of 1 item";
        QTest::newRow("es close, one")
            << es.journalCloseMessage(1)
            << "Queda 1 operación sin enviar. Se guarda en este equipo y se enviará la próxima vez que abra la "
               "aplicación.";
        QTest::newRow("en sign out, two")
            << en.journalSignOutMessage(2)
            << "2 operations have not been sent. They are kept on this till and will be sent when you sign in with "
               "this account again.";
    }
    void waitingOperationCountsAgreeWithTheirNumber() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_GUILESS_MAIN(TestLocalizations)
#include "test_localizations.moc"
