// The registry creates each state object on its first lookup, keeps it for the run and disposes of it on reset.

#include "app/backend_fixture.h"
#include "state/auth_state.h"
#include "state/locale_state.h"
#include "state/state_registry.h"

#include <QPointer>
#include <QtTest>

class StateRegistryTest final : public QObject {
    Q_OBJECT

private slots:
    // Lookups are lazy: before the first get, contains is false and the store has not been read;
    // the first get of LocaleState reads app_locale exactly once.
    void createsEachStateOnFirstLookupOnly() {
        BackendFixture fixture;
        fixture.store().set(QStringLiteral("app_locale"), QStringLiteral("en_US"));
        StateRegistry& registry = StateRegistry::instance();

        QVERIFY(!registry.contains<LocaleState>());
        QVERIFY(fixture.store().log().isEmpty());
        LocaleState& locale = registry.get<LocaleState>();
        QCOMPARE(fixture.store().log(), QStringList{QStringLiteral("read app_locale")});

        // A second get returns the same object and does not read the store again, and looking up
        // LocaleState does not create AuthState.
        QCOMPARE(&registry.get<LocaleState>(), &locale);
        QCOMPARE(fixture.store().log().size(), 1);
        QVERIFY(!registry.contains<AuthState>());
    }

    void resetDisposesAndTheNextLookupStartsAfresh() {
        BackendFixture fixture;
        fixture.store().set(QStringLiteral("app_locale"), QStringLiteral("en_US"));
        StateRegistry& registry = StateRegistry::instance();
        // QPointer becomes null when its object is destroyed, which is how the test sees that
        // reset disposed of both states.
        QPointer<LocaleState> first = &registry.get<LocaleState>();
        QPointer<AuthState> auth = &registry.get<AuthState>();
        // acceptLanguageTag is static but follows the stored locale: en_US gives en-US here, and
        // with no app_locale stored the fresh state has no locale and the tag is es-ES.
        QCOMPARE(LocaleState::acceptLanguageTag(), QStringLiteral("en-US"));

        registry.reset();

        QVERIFY(!first);
        QVERIFY(!auth);
        QVERIFY(!registry.contains<LocaleState>());
        fixture.store().remove(QStringLiteral("app_locale"));
        LocaleState& second = registry.get<LocaleState>();
        QVERIFY(!second.locale());
        QCOMPARE(LocaleState::acceptLanguageTag(), QStringLiteral("es-ES"));
    }
};

QTEST_GUILESS_MAIN(StateRegistryTest)
#include "test_state_registry.moc"
