/*
 * Checks BusyOverlay, a widget that, while busy, covers another widget, shows a spinner and a
 * message, takes keyboard focus and keeps clicks and keys from reaching what lies beneath. The
 * first slot builds a window whose covered area holds a line edit and a button, with a second line
 * edit outside that area. It then compares behaviour before, during and after the busy state,
 * including focus going back to the field that had it. The second slot checks that a given message
 * replaces the default one and that isBusy follows setBusy.
 */
#include "ui/components/feedback/busy_overlay.h"
#include "ui/components/feedback/circular_progress_indicator.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestBusyOverlay final : public QObject {
    Q_OBJECT

private slots:
    void takesTapsAndKeysWhileShown() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* covered = new QWidget;
        auto* coveredLayout = new QVBoxLayout(covered);
        auto* field = new QLineEdit;
        auto* button = new QPushButton(QStringLiteral("Pay"));
        coveredLayout->addWidget(field);
        coveredLayout->addWidget(button);
        layout->addWidget(covered);
        auto* outside = new QLineEdit;
        layout->addWidget(outside);
        auto* overlay = new BusyOverlay(covered);
        window.resize(400, 300);
        window.show();
        // The window must be active for setFocus to take effect, and QTRY_VERIFY waits until it
        // does.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The spy counts button clicks through every phase, so any click that leaks through the
        // overlay shows up.
        QSignalSpy clicks(button, &QPushButton::clicked);

        overlay->setBusy(true);
        QVERIFY(overlay->isVisible());
        // Equal to covered->rect(), meaning the overlay fills the covered widget in that widget's
        // own coordinates.
        QCOMPARE(overlay->geometry(), covered->rect());
        // With no text passed, the default message is used and also set as the accessible name.
        QCOMPARE(overlay->message(), QStringLiteral("Cargando…"));
        QCOMPARE(overlay->accessibleName(), QStringLiteral("Cargando…"));
        QVERIFY(overlay->findChild<CircularProgressIndicator*>()->isVisible());
        QVERIFY(overlay->hasFocus());

        // The click is aimed at the button's centre, mapped into window coordinates, so it lands
        // exactly where the button sits under the overlay.
        QTest::mouseClick(&window, Qt::LeftButton, {}, covered->mapTo(&window, button->geometry().center()));
        // Keys go to whatever has focus, which must still be the overlay: Tab must not move focus
        // out, and Return must not press the button.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(field->text(), QString());
        QVERIFY(overlay->hasFocus());

        // It follows the covered widget's size.
        window.resize(500, 400);
        // The overlay's geometry follows the layout after the resize, so QTRY_COMPARE polls until
        // it matches.
        QTRY_COMPARE(overlay->geometry(), covered->rect());

        overlay->setBusy(false);
        QVERIFY(!overlay->isVisible());
        // Leaving the busy state hands focus back to the field that had it before.
        QVERIFY(field->hasFocus());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void messageFollowsWhatIsGiven() {
        QWidget covered;
        BusyOverlay overlay(&covered);
        overlay.setBusy(true, QStringLiteral("Saving the sale"));
        QCOMPARE(overlay.message(), QStringLiteral("Saving the sale"));
        QCOMPARE(overlay.accessibleName(), QStringLiteral("Saving the sale"));
        QVERIFY(overlay.isBusy());
        overlay.setBusy(false);
        QVERIFY(!overlay.isBusy());
    }
};

QTEST_MAIN(TestBusyOverlay)
#include "test_busy_overlay.moc"
