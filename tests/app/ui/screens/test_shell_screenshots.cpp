// The shell as it looks at 500, 800 and 1280 wide, on the settings screen and on workshop selection: the theme's
// colours where the shell draws them. With TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh) each view is
// also saved there as a PNG.

#include "app/backend_fixture.h"
#include "main/app.h"
#include "main/app_shell.h"
#include "navigation/app_navigation_scaffold.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "state/account_config_state.h"
#include "state/navigation_state.h"
#include "state/state_registry.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QByteArray kMe = R"({"user":{"id":"u1","email":"ana@example.com"}})";
const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"},)"
                              R"({"id":"w2","name":"Taller Sur","currency":"USD"},)"
                              R"({"id":"w3","name":"Taller Centro","currency":"GBP"}])";
constexpr int kHeight = 800;

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

void save(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("TALLYVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath(name)));
}

} // namespace

class ShellScreenshotsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void settingsAndWorkshopSelection_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("500") << 500;
        QTest::newRow("800") << 800;
        QTest::newRow("1280") << 1280;
    }

    void settingsAndWorkshopSelection() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.storeSession();
        fixture.store().set(QStringLiteral("selected_workshop_id"), QStringLiteral("w1"));
        fixture.store().set(QStringLiteral("selected_workshop_name"), QStringLiteral("Taller Norte"));
        fixture.backend().on("GET", "/auth/me", FakeResponse::json(200, kMe));
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        StateRegistry::instance().get<NavigationState>().selectDestination(4);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* app = new App;
        layout->addWidget(app);
        window.resize(width, kHeight);
        window.show();
        QTRY_COMPARE(app->page(), App::Page::shell);
        QTRY_VERIFY(StateRegistry::instance().get<AccountConfigState>().isReady());
        QCoreApplication::processEvents();

        const QImage settings = window.grab().toImage();
        save(settings, QStringLiteral("settings-%1.png").arg(width));
        const QColor navigation = QColor::fromRgba(AppTheme::navigationBackground);
        if (width < 640) {
            // The bottom bar along the foot of the window.
            QCOMPARE(pixel(settings, width / 2 + 30, kHeight - 4), navigation);
        } else {
            // The side navigation along the left edge, and no shell title bar over the settings screen.
            QCOMPARE(pixel(settings, 2, kHeight / 2), navigation);
            QCOMPARE(pixel(settings, width - 4, 4), QColor::fromRgba(AppTheme::background));
        }

        auto* section = qobject_cast<SectionNavigator*>(app->findChild<AppNavigationScaffold*>()->body());
        section->push(AppRoutes::settingsWorkshopSelect,
                      std::make_shared<const BaseArgs>(QStringLiteral("Seleccione taller")));
        auto* selection = qobject_cast<FetchScreen*>(section->topPage());
        QTRY_COMPARE(selection->body(), FetchScreen::Body::content);
        QCoreApplication::processEvents();
        const QImage workshops = window.grab().toImage();
        save(workshops, QStringLiteral("workshop-selection-%1.png").arg(width));
        // A white title bar with its bottom border, drawn by the screen (narrow) or by the shell (wide).
        QCOMPARE(pixel(workshops, width - 4, 4), QColor::fromRgba(AppTheme::surface));
        QCOMPARE(pixel(workshops, width - 4, AppTheme::titleBarHeight - 1), QColor::fromRgba(AppTheme::border));
    }
};

QTEST_MAIN(ShellScreenshotsTest)
#include "test_shell_screenshots.moc"
