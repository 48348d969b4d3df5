// The language button and its sheet.

#include "app/backend_fixture.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/bottom_sheet.h"
#include "ui/screens/settings/locale_selector_button.h"

#include <QRadioButton>
#include <QTest>

namespace {

struct Window {
    Window() : selector(new LocaleSelectorButton(&root)) {
        root.resize(500, 700);
        root.show();
    }
    AppButton* button() const { return selector->findChild<AppButton*>(QStringLiteral("localeSelectorButton")); }
    QRadioButton* option(const char* locale) const {
        return root.findChild<QRadioButton*>(QStringLiteral("localeOption_") + QLatin1String(locale));
    }
    BottomSheet* open() {
        QTest::mouseClick(button(), Qt::LeftButton);
        return root.findChild<BottomSheet*>();
    }
    QWidget root;
    LocaleSelectorButton* selector;
};

int writesOfLocale(const FakeSecureStore& store) {
    return static_cast<int>(store.log().count(QStringLiteral("write app_locale")));
}

} // namespace

class TestLocaleSelectorButton : public QObject {
    Q_OBJECT

private slots:
    void withoutStoredLanguageSpanishIsShownAndChecked() {
        BackendFixture fixture;
        Window window;
        QCOMPARE(window.button()->text(), QStringLiteral("Español (España)"));
        QVERIFY(window.open());
        QVERIFY(window.option("es_ES")->isChecked());
        QVERIFY(!window.option("en_US")->isChecked());
        QCOMPARE(window.option("en_US")->text(), QStringLiteral("Inglés (Estados Unidos)"));
    }

    void choosingEnglishStoresItAndRelabels() {
        BackendFixture fixture;
        Window window;
        QVERIFY(window.open());
        window.option("en_US")->click();
        QTRY_COMPARE(fixture.store().value(QStringLiteral("app_locale")), QStringLiteral("en_US"));
        QTRY_COMPARE(window.button()->text(), QStringLiteral("Inglés (Estados Unidos)"));
        QTRY_VERIFY(!window.root.findChild<BottomSheet*>());
    }

    void choosingTheCurrentLanguageStoresItAgain() {
        BackendFixture fixture;
        Window window;
        QVERIFY(window.open());
        window.option("es_ES")->click();
        QTRY_COMPARE(writesOfLocale(fixture.store()), 1);
        QCOMPARE(window.button()->text(), QStringLiteral("Español (España)"));
    }

    void dismissingChangesNothing() {
        BackendFixture fixture;
        Window window;
        BottomSheet* sheet = window.open();
        QVERIFY(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!window.root.findChild<BottomSheet*>());
        QCOMPARE(writesOfLocale(fixture.store()), 0);
        QVERIFY(!StateRegistry::instance().get<LocaleState>().locale());
    }

    void storedEnglishAloneReadsAsUsEnglish() {
        BackendFixture fixture;
        fixture.store().set(QStringLiteral("app_locale"), QStringLiteral("en"));
        Window window;
        QTRY_COMPARE(window.button()->text(), QStringLiteral("Inglés (Estados Unidos)"));
    }
};

QTEST_MAIN(TestLocaleSelectorButton)
#include "test_locale_selector_button.moc"
