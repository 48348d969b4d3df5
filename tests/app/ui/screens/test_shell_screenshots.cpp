// The shell as it looks at 500, 800 and 1280 wide, on the settings screen and on workshop selection: the theme's
// colours where the shell draws them. With TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh) each view is
// also saved there as a PNG.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "main/app_shell.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/theme/app_theme.h"

#include <QtTest>

namespace {

const QByteArray kWorkshops = R"([{"id":"w1","name":"Taller Norte","currency":"EUR"},)"
                              R"({"id":"w2","name":"Taller Sur","currency":"USD"},)"
                              R"({"id":"w3","name":"Taller Centro","currency":"GBP"}])";
constexpr int kHeight = SignedInWindow::height;

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

} // namespace

class ShellScreenshotsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void settingsAndWorkshopSelection_data() { SignedInWindow::addWidthRows(); }

    void settingsAndWorkshopSelection() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.backend().on("GET", "/workshops", FakeResponse::json(200, kWorkshops));
        SignedInWindow shell(fixture, width, 4);
        shell.capture(QStringLiteral("settings"));
        const QImage settings = shell.window().grab().toImage();
        const QColor navigation = QColor::fromRgba(AppTheme::navigationBackground);
        if (width < 640) {
            // The bottom bar along the foot of the window.
            QCOMPARE(pixel(settings, width / 2 + 30, kHeight - 4), navigation);
        } else {
            // The side navigation along the left edge, and no shell title bar over the settings screen.
            QCOMPARE(pixel(settings, 2, kHeight / 2), navigation);
            QTRY_COMPARE(pixel(shell.window().grab().toImage(), width - 4, 4), QColor::fromRgba(AppTheme::background));
        }

        SectionNavigator* section = shell.section();
        section->push(AppRoutes::settingsWorkshopSelect,
                      std::make_shared<const BaseArgs>(QStringLiteral("Seleccione taller")));
        auto* selection = qobject_cast<FetchScreen*>(section->topPage());
        QTRY_COMPARE(selection->body(), FetchScreen::Body::content);
        shell.capture(QStringLiteral("workshop-selection"));
        const QImage workshops = shell.window().grab().toImage();
        // A white title bar with its bottom border, drawn by the screen (narrow) or by the shell (wide).
        QCOMPARE(pixel(workshops, width - 4, 4), QColor::fromRgba(AppTheme::surface));
        QCOMPARE(pixel(workshops, width - 4, AppTheme::titleBarHeight - 1), QColor::fromRgba(AppTheme::border));
    }
};

QTEST_MAIN(ShellScreenshotsTest)
#include "test_shell_screenshots.moc"
