// The chosen language: how stored values are read, what is published at start, and that a choice is stored before
// anybody hears of it.

#include "app/backend_fixture.h"
#include "app/store_failure.h"
#include "state/locale_state.h"
#include "state/state_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcorotask.h>

namespace {

// Tests LocaleState. parseStored turns the text under app_locale into an AppLocale, and the
// start-up load publishes it. acceptLanguageTag follows the locale and falls back to es-ES when
// none is set. setLocale writes the store before emitting changed, and on a failed write it keeps
// the old locale. kNone marks "no locale" in the string columns, and storedFormOf maps an optional
// AppLocale onto it so results compare as plain text.
const QString kNone = QStringLiteral("<none>");

QString storedFormOf(const std::optional<AppLocale>& locale) {
    return locale ? locale->storedForm() : kNone;
}

} // namespace

class LocaleStateTest final : public QObject {
    Q_OBJECT

private slots:
    void parsingStoredValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");

        // Separators may be '-' or '_' and case is folded. A bare en or es gains its default
        // country, while fr stays bare. Blanks are trimmed, parts after the second are dropped and
        // iw becomes he. An empty language or country side is rejected.
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("en_US");
        QTest::newRow("es-es") << QStringLiteral("es-es") << QStringLiteral("es_ES");
        QTest::newRow("EN") << QStringLiteral("EN") << QStringLiteral("en_US");
        QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("es_ES");
        QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("fr");
        QTest::newRow("blanks around") << QStringLiteral("  en-gb ") << QStringLiteral("en_GB");
        QTest::newRow("extra parts") << QStringLiteral("en_US_POSIX") << QStringLiteral("en_US");
        QTest::newRow("deprecated codes") << QStringLiteral("iw_IL") << QStringLiteral("he_IL");
        QTest::newRow("_US") << QStringLiteral("_US") << kNone;
        QTest::newRow("en_") << QStringLiteral("en_") << kNone;
        QTest::newRow("empty") << QString() << kNone;
        QTest::newRow("blank") << QStringLiteral("   ") << kNone;
    }

    void parsingStoredValues() {
        QFETCH(QString, stored);
        QFETCH(QString, locale);

        QCOMPARE(storedFormOf(LocaleState::parseStored(stored)), locale);
    }

    void startPublishesTheStoredLanguage_data() {
        QTest::addColumn<QString>("stored"); // kNone: no entry
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tag");

        QTest::newRow("nothing stored") << kNone << false << 0 << kNone << QStringLiteral("es-ES");
        QTest::newRow("empty") << QString() << false << 0 << kNone << QStringLiteral("es-ES");
        QTest::newRow("en_US") << QStringLiteral("en_US") << false << 1 << QStringLiteral("en_US")
                               << QStringLiteral("en-US");
        QTest::newRow("fr") << QStringLiteral("fr") << false << 1 << QStringLiteral("fr") << QStringLiteral("fr");
        // A value that cannot be parsed still emits one notification, yet leaves no locale and the
        // default tag.
        QTest::newRow("unreadable value") << QStringLiteral("_US") << false << 1 << kNone << QStringLiteral("es-ES");
        // A failing read emits nothing and keeps the default, just like an empty store.
        QTest::newRow("store fails") << QStringLiteral("en_US") << true << 0 << kNone << QStringLiteral("es-ES");
    }

    void startPublishesTheStoredLanguage() {
        QFETCH(QString, stored);
        QFETCH(bool, readFails);
        QFETCH(int, notifications);
        QFETCH(QString, locale);
        QFETCH(QString, tag);
        BackendFixture fixture;
        fixture.store().setAsynchronous(true);
        if (stored != kNone)
            fixture.store().set(QStringLiteral("app_locale"), stored);
        if (readFails)
            fixture.store().fail(FakeSecureStore::Operation::read);

        LocaleState& state = StateRegistry::instance().get<LocaleState>();
        QSignalSpy changed(&state, &LocaleState::changed);
        // Checked right after creation: the asynchronous store has not answered yet, so the
        // default tag is still in force.
        QCOMPARE(LocaleState::acceptLanguageTag(), QStringLiteral("es-ES"));
        // Waits until the fake store has answered every pending call, so the load has finished.
        QTRY_COMPARE(fixture.store().pending(), 0);

        QCOMPARE(changed.size(), notifications);
        QCOMPARE(storedFormOf(state.locale()), locale);
        QCOMPARE(LocaleState::acceptLanguageTag(), tag);
    }

    void choiceIsStoredBeforeItIsPublished_data() {
        QTest::addColumn<AppLocale>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("tag");

        QTest::newRow("en_US") << AppLocale::enUS() << QStringLiteral("en_US") << QStringLiteral("en-US");
        QTest::newRow("es_ES") << AppLocale::esES() << QStringLiteral("es_ES") << QStringLiteral("es-ES");
        QTest::newRow("no country") << AppLocale{QStringLiteral("fr"), QString()} << QStringLiteral("fr")
                                    << QStringLiteral("fr");
        // The deprecated iw is stored and tagged as he.
        QTest::newRow("deprecated code") << AppLocale{QStringLiteral("iw"), QStringLiteral("IL")}
                                         << QStringLiteral("he_IL") << QStringLiteral("he-IL");
    }

    void choiceIsStoredBeforeItIsPublished() {
        QFETCH(AppLocale, chosen);
        QFETCH(QString, stored);
        QFETCH(QString, tag);
        BackendFixture fixture;
        fixture.store().setAsynchronous(true);
        LocaleState& state = StateRegistry::instance().get<LocaleState>();
        QTRY_COMPARE(fixture.store().pending(), 0);
        QStringList storedWhenPublished;
        connect(&state, &LocaleState::changed, this, [&] {
            storedWhenPublished.append(fixture.store().value(QStringLiteral("app_locale")).value_or(kNone));
        });

        auto choosing = state.setLocale(chosen);
        // While the asynchronous write is pending, the locale is still unset.
        QVERIFY(!state.locale());
        QCoro::waitFor(choosing);

        // Exactly one notification arrives, and the store already held the new value when it did.
        QCOMPARE(storedWhenPublished, QStringList{stored});
        QCOMPARE(storedFormOf(state.locale()), stored);
        QCOMPARE(LocaleState::acceptLanguageTag(), tag);
    }

    void failedWriteKeepsTheLanguageAndReachesTheCaller() {
        BackendFixture fixture;
        LocaleState& state = StateRegistry::instance().get<LocaleState>();
        QSignalSpy changed(&state, &LocaleState::changed);
        fixture.store().fail(FakeSecureStore::Operation::write, QStringLiteral("app_locale"));

        // The store error reaches the caller; the locale, the notification count and the tag all
        // stay as before.
        QVERIFY(QCoro::waitFor(failsWithStoreError(state.setLocale(AppLocale::enUS()))));

        QVERIFY(!state.locale());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(LocaleState::acceptLanguageTag(), QStringLiteral("es-ES"));
    }
};

QTEST_GUILESS_MAIN(LocaleStateTest)
#include "test_locale_state.moc"
