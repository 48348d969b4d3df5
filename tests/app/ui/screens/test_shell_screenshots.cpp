// The shell as it looks at 500, 800 and 1280 wide, on the settings screen, on workshop selection and on the tax
// details form: the theme's colours where the shell draws them, and a form that fits the width. With
// TALLYVANE_SCREENSHOT_DIR set (scripts/screenshots.sh) each view is also saved there as a PNG.

#include "app/backend_fixture.h"
#include "app/signed_in_window.h"
#include "main/app_shell.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "ui/forms/form_field_widget.h"
#include "ui/forms/generic_form.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/settings/seller_form_screen.h"
#include "ui/theme/app_theme.h"

#include <QScrollArea>
#include <QScrollBar>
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
                      std::make_shared<const BaseArgs>(QStringLiteral("Seleccionar taller")));
        auto* selection = qobject_cast<FetchScreen*>(section->topPage());
        QTRY_COMPARE(selection->body(), FetchScreen::Body::content);
        shell.capture(QStringLiteral("workshop-selection"));
        const QImage workshops = shell.window().grab().toImage();
        // A white title bar with its bottom border, drawn by the screen (narrow) or by the shell (wide).
        QCOMPARE(pixel(workshops, width - 4, 4), QColor::fromRgba(AppTheme::surface));
        QCOMPARE(pixel(workshops, width - 4, AppTheme::titleBarHeight - 1), QColor::fromRgba(AppTheme::border));
    }

    void taxDetailsFormFitsTheWidth_data() { SignedInWindow::addWidthRows(); }

    void taxDetailsFormFitsTheWidth() {
        QFETCH(int, width);
        BackendFixture fixture;
        fixture.backend().on(
            "GET", "/workshops",
            FakeResponse::json(200, R"([{"id":"w1","name":"Taller Norte","currency":"EUR","vat":21,"seller":)"
                                    R"({"legal_name":"Talleres Hermanos Fernández de la Riva Sociedad Limitada",)"
                                    R"("tax_id":"B12345674","street":null,"postal_code":null,"town":null,)"
                                    R"("province":null,"phone":null,"email":null},"seller_missing":["street",)"
                                    R"("postal_code","town","province"],"simplified_invoice_limit":400}])"));
        SignedInWindow shell(fixture, width, 4);
        shell.section()->push(AppRoutes::settingsWorkshopSeller,
                              std::make_shared<const FormArgs<Workshop>>(QStringLiteral("Datos fiscales")));
        auto* screen = qobject_cast<SellerFormScreen*>(shell.section()->topPage());
        QVERIFY(screen);
        QTRY_COMPARE(screen->body(), FetchScreen::Body::content);
        QTRY_VERIFY(screen->form());
        shell.capture(QStringLiteral("tax-details"));
        // Nothing runs past the right edge: no sideways scrolling, every field and the button inside the window.
        GenericForm* form = screen->form();
        QVERIFY(
            !form->findChild<QScrollArea*>(QStringLiteral("genericFormScroll"))->horizontalScrollBar()->isVisible());
        const int right = shell.window().width();
        for (const FormFieldConfig& field : form->config().allFields()) {
            QWidget* widget = form->fieldWidget(field.name);
            QVERIFY2(widget->mapTo(&shell.window(), QPoint(widget->width(), 0)).x() <= right, qPrintable(field.name));
        }
        QWidget* submit = form->findChild<QWidget*>(QStringLiteral("genericFormSubmit"));
        QVERIFY(submit->mapTo(&shell.window(), QPoint(submit->width(), submit->height())).x() <= right);
        QVERIFY(submit->mapTo(&shell.window(), QPoint(0, submit->height())).y() <= SignedInWindow::height);
    }
};

QTEST_MAIN(ShellScreenshotsTest)
#include "test_shell_screenshots.moc"
