#pragma once
// The signed-in application in a window of a given width, against the fake backend of `fixture`: the session and
// (unless told otherwise) the workshop "Taller Norte" (w1, EUR) are in the store, /auth/me answers, and the shell is
// up on the given section when the constructor returns. Routes the screens need are the test's to add, before.
//
//     BackendFixture fixture;
//     fixture.backend().on("GET", "/clients", FakeResponse::json(200, kPage));
//     SignedInWindow shell(fixture, 800, 2);
//     shell.section()->push(ClientsRoutes::view, args);
//     shell.capture(QStringLiteral("clients-list"));   // the walk, then the PNG when TALLYVANE_SCREENSHOT_DIR is set

#include <QString>
#include <QWidget>

class App;
class BackendFixture;
class SectionNavigator;

class SignedInWindow final {
public:
    SignedInWindow(BackendFixture& fixture, int width, int destination, bool workshopSelected = true);
    SignedInWindow(const SignedInWindow&) = delete;
    SignedInWindow& operator=(const SignedInWindow&) = delete;

    QWidget& window() { return m_window; }
    App* app() const { return m_app; }
    int width() const { return m_width; }
    SectionNavigator* section() const;
    // The top page of the section once a fetch screen there shows its content.
    QWidget* settledTop() const;

    // Fails the test when the accessibility walk finds a problem on what the window shows; then saves it as
    // "<name>-<width>.png" in TALLYVANE_SCREENSHOT_DIR, when that is set.
    void capture(const QString& name);

    static constexpr int height = 800;
    // The data rows of a test run at the phone, tablet and desktop widths: column "width", 500, 800 and 1280.
    static void addWidthRows();

private:
    QWidget m_window;
    App* m_app = nullptr;
    int m_width;
};
